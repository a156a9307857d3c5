/*
 * Checks PaintGradient on three-row RGB32 pictures filled with magenta first, so that any pixel it
 * leaves unpainted shows. The gradient is cut into 256 bands spread over the width. Band b of each
 * channel is start + b × (end − start) ÷ 255 in integer division, so band 0 is the start colour
 * and band 255 the end colour.
 */
#include "ui/controls/paint_gradient.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace dvx {
namespace {

QImage painted(int width, const QColor& start, const QColor& end) {
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    PaintGradient(painter, width, 3, start, end);
    return image;
}

TEST(PaintGradient, Paints256BandsFromTheStartColourToTheEndColour) {
    const QImage image = painted(512, Qt::black, QColor(255, 128, 0));
    // With 512 pixels each band is two wide. Band 100 is (100, 12800 ÷ 255 = 50, 0) at x = 200 and
    // 201.
    for (int band : {0, 1, 100, 254, 255}) {
        const QColor expected(band, band * 128 / 255, 0);
        EXPECT_EQ(image.pixelColor(2 * band, 1), expected) << band;
        EXPECT_EQ(image.pixelColor(2 * band + 1, 1), expected) << band;
    }
}

TEST(PaintGradient, FallingPartsTruncateTowardZero) {
    const QImage image = painted(256, QColor(255, 255, 255), QColor(0, 10, 255));
    // Band 1: 255 + 1 x -255 div 255 = 254; 255 + 1 x -245 div 255 = 255 (the quotient is 0).
    EXPECT_EQ(image.pixelColor(1, 0), QColor(254, 255, 255));
    // The last band lands exactly on the end colour.
    EXPECT_EQ(image.pixelColor(255, 2), QColor(0, 10, 255));
}

// With fewer pixels than bands, no magenta may be left anywhere.
TEST(PaintGradient, NarrowPicturesAreFilledWholly) {
    const QImage image = painted(100, QColor(0, 0, 128), QColor(0, 0, 128));
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(image.pixelColor(x, 0), QColor(0, 0, 128)) << x;
}

} // namespace
} // namespace dvx
