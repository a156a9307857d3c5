/*
 * Turns a regedit file's bytes into hive changes: it decodes them as UTF-16 when they start with a
 * UTF-16 byte-order mark and as UTF-8 otherwise, parses the text into changes, and refuses an
 * import whose estimated growth is too large for the file's size before anything is written. All
 * changes then run in one hive transaction, committed only after each one has succeeded. Errors
 * carry the 1-based line they concern, or 0 for the whole file.
 */
#include "store/registry/regedit_import.h"

#include "store/registry/import_growth.h"

#include <QStringDecoder>
#include <cstdint>

namespace dvx {

namespace {

// Each line is decoded on its own by a fresh stateless decoder, so that a bad byte sequence is
// reported with its own line number. Splitting on '\n' leaves any '\r' in place, and the lines are
// joined again with '\n'.
bool DecodeUtf8Lines(QByteArrayView bytes, QString& text, RegeditError& error) {
    text.clear();
    int number = 0;
    for (const QByteArray& line : bytes.toByteArray().split('\n')) {
        ++number;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(line);
        if (decoder.hasError()) {
            error = {number, QStringLiteral("the line is not UTF-8 text")};
            return false;
        }
        if (number > 1) {
            text.append(QLatin1Char('\n'));
        }
        text.append(decoded);
    }
    return true;
}

// UTF-16 text whose every surrogate is half of a pair and which ends on a whole code unit: the
// decoder would turn a lone surrogate into a name that no key path can reach, and drop an odd
// last byte without a word.
bool CheckUtf16(QByteArrayView body, bool littleEndian, RegeditError& error) {
    int line = 1;
    bool highBefore = false;
    // Steps over whole 16-bit units; an odd last byte stays outside the loop and is caught after
    // it.
    for (qsizetype at = 0; at + 1 < body.size(); at += 2) {
        const auto first = static_cast<std::uint8_t>(body[at]);
        const auto second = static_cast<std::uint8_t>(body[at + 1]);
        const char16_t unit =
            littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
        const bool high = QChar::isHighSurrogate(unit);
        // A low surrogate is valid only right after a high one, and whatever follows a high one
        // must be a low one; either breach makes the two sides differ.
        if (highBefore != QChar::isLowSurrogate(unit)) {
            error = {line, QStringLiteral("the line holds half of a UTF-16 surrogate pair")};
            return false;
        }
        highBefore = high;
        line += unit == u'\n' ? 1 : 0;
    }
    // A high surrogate as the last unit has no partner.
    if (highBefore) {
        error = {line, QStringLiteral("the line holds half of a UTF-16 surrogate pair")};
        return false;
    }
    if (body.size() % 2 != 0) {
        error = {line, QStringLiteral("the file ends in the middle of a UTF-16 character")};
        return false;
    }
    return true;
}

bool Apply(Hive& hive, const RegeditChange& change) {
    switch (change.kind) {
    case RegeditChange::Kind::ensureKey:
        return hive.ensureKey(change.key);
    case RegeditChange::Kind::deleteKey:
        // A key that does not exist counts as deleted, so deleting it does not fail the import.
        return !hive.keyExists(change.key) || hive.deleteKey(change.key);
    case RegeditChange::Kind::setValue:
        return hive.writeValue(change.key, change.name, change.value);
    case RegeditChange::Kind::deleteValue:
        return hive.deleteValueIfPresent(change.key, change.name);
    }
    return false;
}

} // namespace

bool DecodeRegeditFile(const QByteArray& bytes, QString& text, RegeditError& error) {
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        // The two mark bytes are skipped; FF FE means little-endian and FE FF big-endian.
        if (!CheckUtf16(QByteArrayView(bytes).sliced(2), bytes.startsWith("\xff\xfe"), error)) {
            return false;
        }
        QStringDecoder decoder(bytes.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
        if (decoder.hasError()) {
            error = {0, QStringLiteral("the file is not valid UTF-16 text")};
            return false;
        }
        return true;
    }
    // A UTF-8 byte-order mark is dropped; without one the bytes are read as UTF-8 as well.
    const QByteArrayView body =
        bytes.startsWith("\xef\xbb\xbf") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    return DecodeUtf8Lines(body, text, error);
}

bool ApplyRegedit(Hive& hive, const QList<RegeditChange>& changes, RegeditError& error) {
    Hive::Transaction transaction(hive);
    if (!transaction.begun()) {
        error = {0, hive.lastError()};
        return false;
    }
    for (const RegeditChange& change : changes) {
        // The first failing change stops the import and returns before the commit, and its line
        // number goes with the hive's error.
        if (!Apply(hive, change)) {
            error = {change.line, hive.lastError()};
            return false;
        }
    }
    if (!transaction.commit()) {
        error = {0, hive.lastError()};
        return false;
    }
    return true;
}

bool ImportRegedit(Hive& hive, const QByteArray& bytes, RegeditError& error) {
    QString text;
    QList<RegeditChange> changes;
    if (!DecodeRegeditFile(bytes, text, error) || !ParseRegedit(text, changes, error)) {
        return false;
    }
    // The raw file's size, byte-order mark included, is what the allowed growth is measured
    // against.
    if (const QString problem = ImportGrowthProblem(changes, bytes.size()); !problem.isEmpty()) {
        error = {0, problem};
        return false;
    }
    return ApplyRegedit(hive, changes, error);
}

} // namespace dvx
