#pragma once

#include <QString>

namespace dvx {

// A text set into a sentence so that it reads as one piece whatever its direction: an amount, a
// date or a file name in a right-to-left script stays whole and in its place, and the sentence
// around it keeps its own order (Unicode's first-strong isolate ... pop directional isolate).
inline QString Isolated(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

// Isolated only where the text holds a right-to-left letter, mark or digit: a text wholly left
// to right reads whole without, and stays as it always was.
QString IsolatedWhereMixed(const QString& text);

// The text without the isolates set into it: for a page printed in a fixed-width font, where
// every character takes a place.
QString WithoutIsolates(QString text);

} // namespace dvx
