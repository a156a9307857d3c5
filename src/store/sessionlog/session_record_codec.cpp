/*
 * Reads a stored session record from its values in place, looked up by their folded, capitalised
 * names. texts copies every value leniently into a SessionRecord. read checks CallTime, the two
 * moments and the charge in turn, and gives a HistorySession or the first reason the record cannot
 * serve. Moments and charges are read with the RegionalSettings given at construction. charge
 * reports the digits, the amount and the sign apart, so that read can reject a negative or
 * digitless charge rather than misread it.
 */
#include "store/sessionlog/session_record_codec.h"

#include "metering/date_time_text.h"
#include "metering/money_digits.h"
#include "metering/money_text.h"
#include "store/registry/reg_limits.h"

#include <QVarLengthArray>
#include <string_view>

namespace dvx {

namespace {

// Names as the hive folds them, in capitals; SubKeyInPlace::value compares them byte for byte.
constexpr std::string_view kCallTime = "CALLTIME";
constexpr std::string_view kSessionStart = "SESSIONSTART";
constexpr std::string_view kSessionStop = "SESSIONSTOP";
constexpr std::string_view kCallCharges = "CALLCHARGES";
constexpr std::string_view kConnectionName = "CONNECTIONNAME";
constexpr std::string_view kNumber = "NUMBER";
constexpr std::string_view kDescription = "DESCRIPTION";

// The text of a string value; empty for one that is missing or of another type.
QString TextOf(const SubKeyInPlace& stored, std::string_view name) {
    const ValueInPlace* value = stored.value(name);
    if (value == nullptr || value->type != RegValue::Type::string)
        return {};
    return QString::fromUtf8(value->utf8());
}

// A string value's bytes, or why it cannot serve.
const ValueInPlace* TextValue(const SubKeyInPlace& stored, std::string_view folded,
                              const char* name, QString& reason) {
    const ValueInPlace* value = stored.value(folded);
    if (value == nullptr) {
        reason = QStringLiteral("%1 is missing").arg(QLatin1String(name));
        return nullptr;
    }
    // Size is judged before type: an oversized value is reported through StoredValueProblem, given
    // a value whose only set field is the oversized flag.
    if (value->oversized) {
        reason =
            StoredValueProblem(QLatin1String(name), RegValue{RegValue::Type::other, 0, {}, true});
        return nullptr;
    }
    if (value->type != RegValue::Type::string) {
        reason = QStringLiteral("%1 is not a string").arg(QLatin1String(name));
        return nullptr;
    }
    return value;
}

// The seconds of a record, or why they cannot be read.
std::optional<std::int32_t> SecondsOf(const SubKeyInPlace& stored, QString& reason) {
    const ValueInPlace* value = stored.value(kCallTime);
    if (value == nullptr) {
        reason = QStringLiteral("CallTime is missing");
        return std::nullopt;
    }
    if (value->type != RegValue::Type::dword) {
        reason = QStringLiteral("CallTime is not a DWORD");
        return std::nullopt;
    }
    // The DWORD is held signed, so a stored value of 2^31 or more reads negative here and is
    // reported as its unsigned number, 0xFFFFFFFF as 4294967295.
    if (value->dword < 0) {
        reason = QStringLiteral("CallTime: %1 is not a number of seconds")
                     .arg(static_cast<quint32>(value->dword));
        return std::nullopt;
    }
    return value->dword;
}

} // namespace

SessionRecordCodec::SessionRecordCodec(RegionalSettings format)
    : format_(std::move(format)), negativeSign_(format_.negativeSign.toUtf8()) {}

SessionRecord SessionRecordCodec::texts(const SubKeyInPlace& stored) {
    SessionRecord record;
    const ValueInPlace* callTime = stored.value(kCallTime);
    // texts never fails: a CallTime that is missing or not a DWORD stays 0, and a text that is
    // missing or not a string stays empty.
    if (callTime != nullptr && callTime->type == RegValue::Type::dword)
        record.callTime = callTime->dword;
    record.sessionStart = TextOf(stored, kSessionStart);
    record.sessionStop = TextOf(stored, kSessionStop);
    record.callCharges = TextOf(stored, kCallCharges);
    record.connectionName = TextOf(stored, kConnectionName);
    record.number = TextOf(stored, kNumber);
    record.description = TextOf(stored, kDescription);
    return record;
}

std::optional<DateTime> SessionRecordCodec::moment(QByteArrayView utf8) const {
    // Most texts are ASCII: they are widened in place rather than decoded into a new string.
    QVarLengthArray<QChar, 64> wide;
    // On the first byte of 0x80 or more, the whole text is decoded as UTF-8 instead; otherwise
    // each byte becomes the QChar of the same code.
    for (const char byte : utf8) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return ReadDateTimeText(QString::fromUtf8(utf8), format_);
        wide.append(QLatin1Char(byte));
    }
    // Up to 64 characters stay on the stack; a longer text makes the array allocate.
    return ReadDateTimeText(QStringView(wide.constData(), wide.size()), format_);
}

std::optional<DateTime> SessionRecordCodec::start(const SubKeyInPlace& stored) const {
    const ValueInPlace* value = stored.value(kSessionStart);
    if (value == nullptr || value->type != RegValue::Type::string)
        return std::nullopt;
    return moment(value->utf8());
}

QString SessionRecordCodec::startValueName() {
    return QString::fromLatin1(kSessionStart.data(), qsizetype(kSessionStart.size()));
}

StoredCharge SessionRecordCodec::charge(QByteArrayView utf8) const {
    StoredCharge read;
    const MoneyDigits digits(utf8, format_);
    // noDigits marks a text with no digit at all, which listedCharge reads as zero and read
    // rejects.
    read.noDigits = digits.view().isEmpty();
    if (!read.noDigits) {
        if (const std::optional<std::int64_t> raw = ReadTenThousandths(digits.view(), format_))
            read.amount = Currency::fromRaw(*raw);
    }
    // A negative amount is written with the format's sign, or in brackets where the sign has
    // no place of its own.
    if (format_.negativeSignPosition == 0)
        read.negative = utf8.contains('(');
    else
        read.negative = !negativeSign_.isEmpty() && utf8.contains(negativeSign_);
    // negative is set apart from amount, so a text in brackets under sign position 0 comes back
    // marked negative whatever its digits; read then rejects it, while listedCharge ignores the
    // flag.
    return read;
}

Currency SessionRecordCodec::listedCharge(const QString& text) const {
    return ParseMoneyText(text, format_);
}

Currency SessionRecordCodec::listedCharge(QByteArrayView utf8) const {
    const StoredCharge read = charge(utf8);
    // A text without digits lists as a zero charge rather than a failure.
    if (read.noDigits)
        return Currency();
    if (read.amount)
        return *read.amount;
    // Fails as the money texts fail, naming the digits.
    return ParseMoneyText(QString::fromUtf8(utf8), format_);
}

QByteArrayView SessionRecordCodec::textOf(const SubKeyInPlace& stored,
                                          std::string_view foldedName) {
    const ValueInPlace* value = stored.value(foldedName);
    // A value that is missing or not a string gives an empty view, so a caller cannot tell it from
    // an empty text.
    return value != nullptr && value->type == RegValue::Type::string ? value->utf8()
                                                                     : QByteArrayView();
}

std::int32_t SessionRecordCodec::callTimeOf(const SubKeyInPlace& stored) {
    const ValueInPlace* value = stored.value(kCallTime);
    return value != nullptr && value->type == RegValue::Type::dword ? value->dword : 0;
}

std::variant<HistorySession, QString> SessionRecordCodec::read(const SubKeyInPlace& stored,
                                                               bool withTexts) const {
    QString reason;
    HistorySession session;
    // The checks run in a fixed order (CallTime, SessionStart, SessionStop, CallCharges), and the
    // first failure is the reason returned; later values are not looked at.
    const std::optional<std::int32_t> seconds = SecondsOf(stored, reason);
    if (!seconds)
        return reason;
    session.seconds = *seconds;
    const std::pair<std::string_view, const char*> moments[] = {{kSessionStart, "SessionStart"},
                                                                {kSessionStop, "SessionStop"}};
    // into[at] pairs with moments[at], so the loop fills start, then stop.
    DateTime* const into[] = {&session.start, &session.stop};
    for (int at = 0; at < 2; ++at) {
        const auto& [folded, name] = moments[at];
        const ValueInPlace* text = TextValue(stored, folded, name, reason);
        if (text == nullptr)
            return reason;
        const std::optional<DateTime> read = moment(text->utf8());
        if (!read)
            return QStringLiteral("%1: '%2' is not a valid date and time")
                .arg(QLatin1String(name), QString::fromUtf8(text->utf8()));
        *into[at] = *read;
    }
    const ValueInPlace* charges = TextValue(stored, kCallCharges, "CallCharges", reason);
    if (charges == nullptr)
        return reason;
    // A charge is an amount of nothing or more: a text without digits, or a negative one, is no
    // charge that a call can have cost, and is named rather than read as something else.
    const StoredCharge cost = charge(charges->utf8());
    // amount is empty both for a text with no digits and for digits that do not read as
    // ten-thousandths.
    if (!cost.amount)
        return QStringLiteral("CallCharges: '%1' is not an amount")
            .arg(QString::fromUtf8(charges->utf8()));
    if (cost.negative)
        return QStringLiteral("CallCharges: '%1' is a negative amount")
            .arg(QString::fromUtf8(charges->utf8()));
    session.cost = *cost.amount;
    // Without texts, only the moments, seconds and cost are filled, which is all that forPeriods
    // uses.
    if (withTexts) {
        session.record = QString::fromUtf8(stored.nameUtf8());
        session.connection = TextOf(stored, kConnectionName);
        session.description = TextOf(stored, kDescription);
    }
    return session;
}

} // namespace dvx
