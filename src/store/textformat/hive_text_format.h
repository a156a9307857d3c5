#pragma once

#include "metering/regional_settings.h"
#include "store/registry/regutils.h"

#include <QByteArrayList>

namespace dvx {

// The format a hive's texts are written in, for every reader of it whatever the reader's own
// locale: the one the hive records. A hive that records none (one written before formats were
// recorded) is read with the first of the local format and the common locales' formats that fits
// a sample of its texts (a day above 12, the currency symbol of its amounts decide it), else
// with the local format. Only reads the hive.
RegionalSettings HiveTextFormat(const Registry& registry, const RegionalSettings& local);

// A hive that records no format yet records `format`, the one its reader found, from then on:
// it never holds texts of two formats. Nothing is written to a hive that records one already.
void KeepTextFormat(const Registry& registry, const RegionalSettings& format);

// The locales whose formats are tried on a hive that records none, after the local one.
const QByteArrayList& CommonLocales();

} // namespace dvx
