/*
 * Fills a width with 256 vertical colour bands whose red, green and blue each move in equal steps
 * from the start colour to the end colour.
 */
#include "ui/controls/paint_gradient.h"

#include <QPainter>
#include <cstdint>

namespace dvx {

namespace {

constexpr int kBands = 256;

int partOfBand(int start, int end, int band) {
    const std::int64_t difference = end - start;
    // For example, from 100 to 0, band 255 gives 100 + 255 × -100 / 255 = 0, and band 128 gives
    // 100 - 12800 / 255 = 50 after truncation.
    return start + static_cast<int>(band * difference / (kBands - 1));
}

} // namespace

void PaintGradient(QPainter& canvas, int width, int height, const QColor& start,
                   const QColor& end) {
    for (int band = 0; band < kBands; ++band) {
        // Each band's edges are computed by the same rounding, so neighbouring bands meet exactly;
        // when width is 100, band 3 runs from 300 / 256 = 1 to 400 / 256 = 1, and that band is
        // empty.
        const int left = static_cast<int>(std::int64_t(band) * width / kBands);
        const int right = static_cast<int>(std::int64_t(band + 1) * width / kBands);
        const QColor colour(partOfBand(start.red(), end.red(), band),
                            partOfBand(start.green(), end.green(), band),
                            partOfBand(start.blue(), end.blue(), band));
        canvas.fillRect(left, 0, right - left, height, colour);
    }
}

} // namespace dvx
