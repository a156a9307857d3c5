/*
 * Runs the registry tool's commands against a Hive: exporting a key as regedit text, importing a
 * regedit file, listing one key, and printing one value. Each command returns a CommandResult that
 * holds output, a message and an exit code. Every failure builds that result through Failure, with
 * exit code 1 and a message taken from the hive's lastError or from the importer. Key arguments go
 * through CommandLineKey first, so a path may be typed with or without its root prefix.
 */
#include "app/regtool/reg_commands.h"

#include "store/registry/reg_limits.h"
#include "store/registry/regedit_import.h"
#include "store/registry/regedit_text.h"

#include <QFile>

namespace dvx {

namespace {

// The result has empty output, the message, and exit code 1.
CommandResult Failure(const QString& message) {
    return {{}, message, 1};
}

} // namespace

// Both roots are compared without regard to case. For example, "hklm\Software\X" gives
// "Software\X" and "HKLM" alone gives the empty path. A key that starts with neither root comes
// back unchanged.
QString CommandLineKey(const QString& key) {
    for (const QString& root : {QString(kRegeditRoot), QStringLiteral("HKLM")}) {
        if (key.compare(root, Qt::CaseInsensitive) == 0) {
            return {};
        }
        if (key.startsWith(root + QLatin1Char('\\'), Qt::CaseInsensitive)) {
            return key.mid(root.size() + 1);
        }
    }
    return key;
}

CommandResult ExportCommand(Hive& hive, const QString& key, const RegeditSink& output) {
    if (!ExportRegedit(hive, CommandLineKey(key), output)) {
        return Failure(QStringLiteral("cannot export: %1").arg(hive.lastError()));
    }
    return {};
}

CommandResult ImportCommand(Hive& hive, const QString& fileName) {
    QFile file(fileName);
    // A file name of "-" reads standard input instead of a file.
    const bool opened = fileName == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                        : file.open(QIODevice::ReadOnly);
    if (!opened) {
        return Failure(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // Reading can fail after a successful open, and readAll does not report it, so the device's
    // error is checked here.
    if (file.error() != QFileDevice::NoError) {
        return Failure(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    }
    RegeditError error;
    if (!ImportRegedit(hive, bytes, error)) {
        const QString where =
            error.line > 0 ? QStringLiteral("%1, line %2").arg(fileName).arg(error.line) : fileName;
        return Failure(QStringLiteral("%1: %2; nothing was imported").arg(where, error.message));
    }
    return {};
}

CommandResult QueryKeyCommand(Hive& hive, const QString& key) {
    const QString path = CommandLineKey(key);
    QString stored;
    QList<NamedRegValue> values;
    QStringList subKeys;
    // All three reads must succeed. Short-circuiting means lastError comes from the first read
    // that failed.
    if (!hive.storedPath(path, stored) || !hive.listValues(path, values) ||
        !hive.listSubKeys(path, subKeys)) {
        return Failure(QStringLiteral("cannot query %1: %2").arg(key, hive.lastError()));
    }
    CommandResult result;
    // The output is the section header, then one line per value, then each subkey followed by a
    // backslash.
    result.output = RegeditSection(stored) + QLatin1Char('\n');
    for (const NamedRegValue& value : values) {
        result.output += RegeditValueLine(value) + QLatin1Char('\n');
    }
    for (const QString& subKey : subKeys) {
        result.output += subKey + QStringLiteral("\\\n");
    }
    return result;
}

CommandResult QueryValueCommand(Hive& hive, const QString& key, const QString& name) {
    RegValue value;
    if (hive.readValue(CommandLineKey(key), name, value) != Hive::Lookup::found) {
        return Failure(
            QStringLiteral("cannot query %1 \"%2\": %3").arg(key, name, hive.lastError()));
    }
    // Dwords print in decimal and strings as their text. Any other type falls through to the
    // failures below.
    switch (value.type) {
    case RegValue::Type::dword:
        return {QString::number(value.dword) + QLatin1Char('\n'), {}, 0};
    case RegValue::Type::string:
        return {value.text + QLatin1Char('\n'), {}, 0};
    case RegValue::Type::other:
        break;
    }
    // A specific problem that StoredValueProblem reports is preferred over the generic message.
    if (const QString problem = StoredValueProblem(name, value); !problem.isEmpty()) {
        return Failure(problem);
    }
    return Failure(QStringLiteral("the value \"%1\" has a type this tool cannot show").arg(name));
}

} // namespace dvx
