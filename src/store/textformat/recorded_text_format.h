#pragma once

#include "metering/regional_settings.h"
#include "store/registry/regutils.h"
#include "store/registry/store_result.h"

#include <optional>

namespace dvx {

// The regional format that a hive's texts (its dates, times and money) are written in, kept in
// the hive itself so that every reader reads them alike, whatever its own locale.
inline const QString kTextFormatKey = QStringLiteral("Software\\Ostravane\\Dorvantix\\TextFormat");

// The format the hive records; nothing when it records none or what it records is incomplete.
std::optional<RegionalSettings> ReadRecordedTextFormat(const Registry& registry);
// Records the format, all of it in one change of the hive.
StoreResult RecordTextFormat(const Registry& registry, const RegionalSettings& format);

} // namespace dvx
