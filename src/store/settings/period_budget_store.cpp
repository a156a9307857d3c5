/*
 * Reads and writes two string values of the product key: the period budget as a money text, and
 * the last told budget state as an ISO date followed by a state number. Reads go through
 * StoredText, which yields nothing unless the value exists and is a string.
 */
#include "store/settings/period_budget_store.h"

#include "metering/money_text.h"
#include "store/settings/store_keys.h"

#include <QStringList>

namespace dvx {

const QString kPeriodBudgetValue = QStringLiteral("PeriodBudget");
const QString kBudgetToldValue = QStringLiteral("PeriodBudgetTold");

namespace {

std::optional<QString> StoredText(Hive& hive, const QString& name) {
    RegValue value;
    if (hive.readValue(kProductKey, name, value) != Hive::Lookup::found ||
        value.type != RegValue::Type::string)
        return std::nullopt;
    return value.text;
}

bool WriteText(Hive& hive, const QString& name, const QString& text) {
    return !hive.writeValue(kProductKey, name, RegValue::ofString(text));
}

} // namespace

std::optional<Currency> ReadPeriodBudget(Hive& hive, const RegionalSettings& format) {
    const std::optional<QString> text = StoredText(hive, kPeriodBudgetValue);
    if (!text)
        return std::nullopt;
    // Only digits and the decimal separator are kept, so "£12.50" with a '.' separator keeps
    // "12.50", which reads as 125000 ten-thousandths; a text with no digit gives no budget.
    const QString digits = DigitsAndDecimalSeparator(*text, format);
    const std::optional<std::int64_t> raw =
        digits.isEmpty() ? std::nullopt : ReadTenThousandths(digits, format);
    if (!raw || *raw <= 0)
        return std::nullopt;
    return Currency::fromRaw(*raw);
}

bool WritePeriodBudget(Hive& hive, std::optional<Currency> budget, const RegionalSettings& format) {
    // No budget, or one of zero or below, is stored as an absent value, which ReadPeriodBudget
    // reads back as none.
    if (!budget || *budget <= Currency())
        return !hive.deleteValueIfPresent(kProductKey, kPeriodBudgetValue);
    return WriteText(hive, kPeriodBudgetValue, MoneyText(*budget, format));
}

std::optional<BudgetTold> ReadBudgetTold(Hive& hive) {
    const std::optional<QString> text = StoredText(hive, kBudgetToldValue);
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(' '));
    // Exactly one space must separate the date and the state; extra spaces give more parts and no
    // result.
    if (parts.size() != 2)
        return std::nullopt;
    const QDate period = QDate::fromString(parts[0], Qt::ISODate);
    bool number = false;
    const int state = parts[1].toInt(&number);
    // State numbers outside the range from within to spent, compared as ints, read as nothing.
    if (!period.isValid() || !number || state < static_cast<int>(BudgetState::within) ||
        state > static_cast<int>(BudgetState::spent))
        return std::nullopt;
    return BudgetTold{period, static_cast<BudgetState>(state)};
}

bool WriteBudgetTold(Hive& hive, const BudgetTold& told) {
    return WriteText(hive, kBudgetToldValue,
                     QStringLiteral("%1 %2")
                         .arg(told.period.toString(Qt::ISODate))
                         .arg(static_cast<int>(told.state)));
}

} // namespace dvx
