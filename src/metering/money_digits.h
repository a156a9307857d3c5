#pragma once

#include "metering/regional_settings.h"

#include <QByteArrayView>
#include <QChar>
#include <QStringView>
#include <QVarLengthArray>

namespace dvx {

// The digits and regional decimal separators of a money text, in their order, once the regional
// currency symbol is taken off: all of a money text that is read back. A text of ordinary length
// is gathered without allocating.
class MoneyDigits {
public:
    MoneyDigits(QStringView text, const RegionalSettings& rs);
    // The same of a text in UTF-8; where the symbol and the separator allow it, gathered from
    // the bytes as they are.
    MoneyDigits(QByteArrayView utf8, const RegionalSettings& rs);

    QStringView view() const { return QStringView(kept_.constData(), kept_.size()); }

private:
    void gather(QStringView text, const RegionalSettings& rs);

    static constexpr qsizetype kKeptInPlace = 64;

    QVarLengthArray<QChar, kKeptInPlace> kept_;
};

} // namespace dvx
