#pragma once

#include "metering/regional_settings.h"

#include <QStringList>

class QCategoryAxis;
class QFont;

namespace dvx {

// A money axis from 0 to a round amount above `highest` (in currency units), its few marks
// written as the locale writes money ("£1.50", "1,50 €").
QCategoryAxis* MoneyAxis(double highest, const RegionalSettings& regional);

// An axis under bars 0, 1, 2, ... that names as many of them as fit side by side across
// `width` pixels in `font`, evenly spaced and always the last (the latest), each name whole and
// level.
QCategoryAxis* BarNamesAxis(const QStringList& names, const QFont& font, int width);

} // namespace dvx
