/*
 * Measures text in UTF-8, checks a value against the hive's limits before it is stored, and words
 * the messages that report a breach, cutting long names with Excerpt.
 */
#include "store/registry/reg_limits.h"

namespace dvx {

qsizetype Utf8Size(QStringView text) {
    qsizetype size = 0;
    for (const QChar c : text) {
        // Each UTF-16 unit counts on its own: 'A' gives 1, 'é' (U+00E9) gives 2 and '€' (U+20AC)
        // gives 3.
        const char16_t u = c.unicode();
        // A surrogate pair is four bytes: two for each half.
        size += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return size;
}

QString ValueLimitProblem(const QString& name, const RegValue& value) {
    // The name is checked first, so a value breaking both limits reports only its name.
    if (name.size() > kMaxNameLength) {
        return QStringLiteral("the value name \"%1\" has %2 characters; at most %3 are allowed")
            .arg(Excerpt(name))
            .arg(name.size())
            .arg(kMaxNameLength);
    }
    // Only string values are measured; dwords and values of other types pass.
    if (value.type == RegValue::Type::string && Utf8Size(value.text) > kMaxValueBytes) {
        return QStringLiteral("the value \"%1\" holds %2 bytes; at most 1 MB (%3 bytes) is "
                              "allowed")
            .arg(Excerpt(name))
            .arg(Utf8Size(value.text))
            .arg(kMaxValueBytes);
    }
    return {};
}

QString StoredValueProblem(const QString& name, const RegValue& value) {
    // Only the oversized flag decides; any other stored value is readable.
    if (!value.oversized) {
        return {};
    }
    return QStringLiteral("the value \"%1\" holds more than a value may (1 MB); it was not read")
        .arg(Excerpt(name));
}

QString Excerpt(QStringView text) {
    constexpr qsizetype kShown = 40;
    // A 50-character text keeps its first 37 characters and gains "...", which makes 40.
    return text.size() <= kShown ? text.toString()
                                 : text.left(kShown - 3).toString() + QStringLiteral("...");
}

} // namespace dvx
