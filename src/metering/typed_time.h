#pragma once

#include "metering/regional_settings.h"

#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace dvx {

// Reads a time of day as a user of the locale types it into a time picker: the locale's own
// long time form, or hours and minutes with or without seconds, on a 24-hour clock or a 12-hour
// one with the locale's AM/PM word (or "am"/"pm") before or after, in any script's digits,
// separated by ":", ".", blanks or the locale's own time separators ("18:30", "6.30 pm",
// "7時30分"). Nothing is returned for a text that is no time: a 12-hour hour outside 1 to 12,
// an hour past 23, minutes or seconds past 59, more than two digits in a field, or anything else
// left over.
std::optional<QTime> ReadTypedTime(QStringView text, const RegionalSettings& rs);

// The message for a typed text the picker cannot read: it names the form it expects, in the
// locale's own writing.
QString TypedTimeRefusal(const QString& typed, const RegionalSettings& rs);

} // namespace dvx
