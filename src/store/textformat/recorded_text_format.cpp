/*
 * Stores a RegionalSettings under the text-format key as one value per field, and reads it back.
 * EachPiece names every field once and is run with FormatValues to read or with FormatWrites to
 * write, so both directions use the same value names. A read counts only when every value is
 * present and the date and time formats are not empty. Writes go through WriteRegTogether.
 */
#include "store/textformat/recorded_text_format.h"

#include <QStringList>
#include <array>
#include <cstdint>

namespace dvx {

namespace {

// Month and weekday names never hold this separator.
const QChar kNameSeparator = QLatin1Char(';');

// Each piece of the format is one value of the key: texts as they are, flags and counts as
// numbers, lists of names joined by the separator. Reads them, noting whether any is missing.
class FormatValues {
public:
    explicit FormatValues(const Registry& registry) : registry_(registry) {}

    bool complete() const { return complete_; }

    void text(const QString& name, QString& value) {
        // The read sits to the left of &&, so every value is still read after one is missing. A
        // failed read returns nonzero, so complete_ stays true only while each read succeeds.
        complete_ = !registry_.ReadRegString(kTextFormatKey, name, value, false) && complete_;
    }
    void number(const QString& name, int& value) {
        std::int32_t read = 0;
        complete_ = !registry_.ReadRegInteger(kTextFormatKey, name, read, false) && complete_;
        value = read;
    }
    void flag(const QString& name, bool& value) {
        int read = 0;
        number(name, read);
        value = read != 0;
    }
    template <std::size_t N> void names(const QString& name, std::array<QString, N>& value) {
        QString joined;
        text(name, joined);
        const QStringList parts = joined.split(kNameSeparator);
        // A missing or empty text splits into one empty part, so it fails the count and marks the
        // format incomplete; the array is then left as it was.
        if (parts.size() != static_cast<qsizetype>(N)) {
            complete_ = false;
            return;
        }
        for (std::size_t i = 0; i < N; ++i)
            value[i] = parts[static_cast<qsizetype>(i)];
    }
    void grouping(const QString& name, QList<int>& value) {
        QString joined;
        text(name, joined);
        value.clear();
        // Empty parts are skipped, so an empty text gives an empty grouping, and a part that is
        // not a number becomes 0. Grouping never makes the read incomplete beyond the read of its
        // own text.
        for (const QString& size : joined.split(kNameSeparator, Qt::SkipEmptyParts))
            value.append(size.toInt());
    }

private:
    const Registry& registry_;
    bool complete_ = true;
};

template <std::size_t N> QString Joined(const std::array<QString, N>& names) {
    return QStringList(names.begin(), names.end()).join(kNameSeparator);
}

// Writes each piece; the hive's change is made by the caller.
class FormatWrites {
public:
    explicit FormatWrites(const Registry& registry) : registry_(registry) {}

    void text(const QString& name, const QString& value) {
        // Write results are not checked one by one; RecordTextFormat returns the outcome of
        // WriteRegTogether.
        registry_.WriteRegString(kTextFormatKey, name, value);
    }
    void number(const QString& name, int value) {
        registry_.WriteRegInteger(kTextFormatKey, name, value);
    }
    void flag(const QString& name, bool value) { number(name, value ? 1 : 0); }
    template <std::size_t N> void names(const QString& name, const std::array<QString, N>& value) {
        text(name, Joined(value));
    }
    void grouping(const QString& name, const QList<int>& sizes) {
        QStringList parts;
        for (int size : sizes)
            parts.append(QString::number(size));
        text(name, parts.join(kNameSeparator));
    }

private:
    const Registry& registry_;
};

// Every piece of the format under its value's name, for reading and for writing alike.
template <typename Pieces, typename Format> void EachPiece(Pieces& pieces, Format& format) {
    // Adding a field to the stored format takes one line here, and both reading and writing then
    // handle it. A hive lacking that value then reads as having no recorded format.
    pieces.text(QStringLiteral("CurrencySymbol"), format.currencySymbol);
    pieces.flag(QStringLiteral("SymbolPrecedes"), format.symbolPrecedes);
    pieces.flag(QStringLiteral("SymbolSeparatedBySpace"), format.symbolSeparatedBySpace);
    pieces.text(QStringLiteral("NegativeSign"), format.negativeSign);
    pieces.flag(QStringLiteral("NegativeSymbolPrecedes"), format.negativeSymbolPrecedes);
    pieces.number(QStringLiteral("NegativeSeparation"), format.negativeSeparation);
    pieces.number(QStringLiteral("NegativeSignPosition"), format.negativeSignPosition);
    pieces.text(QStringLiteral("ThousandSeparator"), format.thousandSeparator);
    pieces.grouping(QStringLiteral("Grouping"), format.grouping);
    pieces.text(QStringLiteral("DecimalSeparator"), format.decimalSeparator);
    pieces.text(QStringLiteral("ShortDateFormat"), format.shortDateFormat);
    pieces.text(QStringLiteral("LongTimeFormat"), format.longTimeFormat);
    pieces.text(QStringLiteral("AmText"), format.amText);
    pieces.text(QStringLiteral("PmText"), format.pmText);
    auto& names = format.names;
    pieces.names(QStringLiteral("Months"), names.months);
    pieces.names(QStringLiteral("AbbreviatedMonths"), names.abbreviatedMonths);
    pieces.names(QStringLiteral("StandaloneMonths"), names.standaloneMonths);
    pieces.names(QStringLiteral("AbbreviatedStandaloneMonths"), names.abbreviatedStandaloneMonths);
    pieces.names(QStringLiteral("Weekdays"), names.weekdays);
    pieces.names(QStringLiteral("AbbreviatedWeekdays"), names.abbreviatedWeekdays);
}

} // namespace

std::optional<RegionalSettings> ReadRecordedTextFormat(const Registry& registry) {
    RegionalSettings format;
    FormatValues values(registry);
    EachPiece(values, format);
    // Empty date or time formats count as no recorded format, even when every value is present.
    if (!values.complete() || format.shortDateFormat.isEmpty() || format.longTimeFormat.isEmpty())
        return std::nullopt;
    return format;
}

StoreResult RecordTextFormat(const Registry& registry, const RegionalSettings& format) {
    return registry.WriteRegTogether([&registry, &format] {
        FormatWrites writes(registry);
        EachPiece(writes, format);
    });
}

} // namespace dvx
