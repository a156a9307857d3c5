/*
 * Sets bidirectional isolates around a text only when it holds a right-to-left character, and
 * strips them out again.
 */
#include "metering/isolated_text.h"

namespace dvx {

QString IsolatedWhereMixed(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return Isolated(text);
        default:
            break;
        }
    }
    return text;
}

// Removes every such mark, including any the text held before.
QString WithoutIsolates(QString text) {
    text.remove(QChar(0x2068));
    text.remove(QChar(0x2069));
    return text;
}

} // namespace dvx
