#pragma once

#include "metering/regional_settings.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace dvx {

// Texts a hive holds that show the format they were written in.
struct WrittenTexts {
    QStringList moments; // dates with times
    QStringList amounts; // money
};

// The candidate that would have written the most of the texts just as they stand, then the one
// that reads the most of them (money with the format's currency symbol), the earlier one on a
// tie; nothing when none reads any, or when there is no text to go by. A damaged text or two
// does not hide the format of the rest.
std::optional<RegionalSettings> FormatOfTexts(const WrittenTexts& texts,
                                              const QList<RegionalSettings>& candidates);

} // namespace dvx
