#pragma once

#include "metering/currency.h"
#include "metering/regional_settings.h"
#include "store/registry/sub_key_in_place.h"
#include "store/sessionlog/session_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <string_view>
#include <variant>

namespace dvx {

// What a stored charge text reads as: the amount of its digits and decimal separator, whether
// it is written as a negative amount, and whether it holds no digit at all.
struct StoredCharge {
    // Nothing when the digits are no amount (two separators, say).
    std::optional<Currency> amount;
    bool noDigits = false;
    bool negative = false;
};

// Reads stored session records, in the format the hive's texts were written in: the one place
// where a record's texts become moments, seconds and a charge, for the session list, History,
// the log file's save and dorvantix-log alike.
class SessionRecordCodec {
public:
    explicit SessionRecordCodec(RegionalSettings format);

    const RegionalSettings& format() const { return format_; }

    // The record's texts and seconds as they are stored: a value that is missing or not of its
    // type reads as an empty text, CallTime as 0.
    static SessionRecord texts(const SubKeyInPlace& stored);

    // The record read whole: its seconds, start, stop and charge must all be there and read.
    // Otherwise the reason, naming the value ("CallCharges: '£1.2.3' is not an amount"). The
    // record's name, connection and description are read only when `withTexts` is set.
    std::variant<HistorySession, QString> read(const SubKeyInPlace& stored,
                                               bool withTexts = true) const;

    // The record's start; nothing when it is missing or does not read.
    std::optional<DateTime> start(const SubKeyInPlace& stored) const;
    // The name of the start's value as the hive folds it.
    static QString startValueName();

    // A charge text, as UTF-8.
    StoredCharge charge(QByteArrayView utf8) const;
    // A charge as the session list sums it: only the digits and the decimal separator count and
    // a text without digits is 0; fails with the conversion error of a money text.
    Currency listedCharge(const QString& text) const;
    // The same of a charge text in UTF-8.
    Currency listedCharge(QByteArrayView utf8) const;
    // A value's text in UTF-8: empty for one that is missing or not a string.
    static QByteArrayView textOf(const SubKeyInPlace& stored, std::string_view foldedName);
    // The record's seconds as the list reads them: 0 when missing or not a DWORD.
    static std::int32_t callTimeOf(const SubKeyInPlace& stored);

private:
    std::optional<DateTime> moment(QByteArrayView utf8) const;

    RegionalSettings format_;
    QByteArray negativeSign_;
};

} // namespace dvx
