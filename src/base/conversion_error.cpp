/*
 * Builds the error objects thrown when text cannot be converted to a time, date, float or integer,
 * and when a value does not fit its integer. Each conversion message quotes the rejected text.
 */
#include "base/conversion_error.h"

namespace dvx {

ConversionError invalidTime(const QString& text) {
    return ConversionError(QStringLiteral("'%1' is not a valid time").arg(text));
}

ConversionError invalidDateTime(const QString& text) {
    return ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

ConversionError invalidFloat(const QString& text) {
    return ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

ConversionError invalidInteger(const QString& text) {
    return ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// The range errors take no argument, so their messages are always the same.
RangeError rangeCheckError() {
    return RangeError(QStringLiteral("Range check error"));
}

RangeError integerOverflow() {
    return RangeError(QStringLiteral("Integer overflow"));
}

} // namespace dvx
