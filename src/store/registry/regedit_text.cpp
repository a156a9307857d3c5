/*
 * Writes a hive's keys as regedit text: a header line, then for each key the tree visit reaches, a
 * section naming it under kRegeditRoot followed by one line per value. The sink form hands each
 * key's text to the caller as soon as it is made; the QString form gathers those pieces and sets
 * its result only when the whole visit succeeds.
 */
#include "store/registry/regedit_text.h"

#include "store/registry/reg_limits.h"

namespace dvx {

QString QuoteRegeditString(const QString& text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(QLatin1Char('"'));
    // Only backslash, double quote, newline and carriage return are escaped; every other character
    // is copied as it is.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            quoted.append(QStringLiteral("\\\\"));
            break;
        case u'"':
            quoted.append(QStringLiteral("\\\""));
            break;
        case u'\n':
            quoted.append(QStringLiteral("\\n"));
            break;
        case u'\r':
            quoted.append(QStringLiteral("\\r"));
            break;
        default:
            quoted.append(c);
        }
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

QString RegeditSection(const QString& path) {
    QString section = QStringLiteral("[") + kRegeditRoot;
    // An empty path is the root itself, written as the root alone in brackets.
    if (!path.isEmpty()) {
        section += QLatin1Char('\\') + path;
    }
    return section + QLatin1Char(']');
}

QString RegeditValueLine(const NamedRegValue& named) {
    // An empty name is written as @.
    const QString name =
        named.name.isEmpty() ? QStringLiteral("@") : QuoteRegeditString(named.name);
    switch (named.value.type) {
    case RegValue::Type::dword:
        return name + QStringLiteral("=dword:") +
               QStringLiteral("%1").arg(static_cast<std::uint32_t>(named.value.dword), 8, 16,
                                        QLatin1Char('0'));
    case RegValue::Type::string:
        return name + QLatin1Char('=') + QuoteRegeditString(named.value.text);
    case RegValue::Type::other:
        break;
    }
    // A value of another type becomes a comment line starting with "; " that says why it was left
    // out.
    if (const QString problem = StoredValueProblem(named.name, named.value); !problem.isEmpty()) {
        return QStringLiteral("; ") + problem + QStringLiteral(": left out");
    }
    return QStringLiteral("; ") + name + QStringLiteral(" has a type that cannot be exported");
}

bool ExportRegedit(Hive& hive, const QString& key, const RegeditSink& write) {
    bool started = false;
    QString text;
    return hive.visitTree(key, [&](const QString& path, const QList<NamedRegValue>& values) {
        // The buffer is reused for each key; the header comes only before the first key.
        text.clear();
        if (!started) {
            text = QString(kRegeditHeader) + QLatin1Char('\n');
            started = true;
        }
        text += QLatin1Char('\n') + RegeditSection(path) + QLatin1Char('\n');
        for (const NamedRegValue& value : values) {
            text += RegeditValueLine(value) + QLatin1Char('\n');
        }
        write(text);
    });
}

bool ExportRegedit(Hive& hive, const QString& key, QString& text) {
    QString collected;
    if (!ExportRegedit(hive, key, [&](const QString& part) { collected += part; })) {
        return false;
    }
    // On failure the caller's text is left unchanged.
    text = std::move(collected);
    return true;
}

} // namespace dvx
