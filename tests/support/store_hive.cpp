/*
 * Puts a test's hive in a file of its own temporary folder, turns seed values into REGEDIT4 text
 * for the importer, and reads values, names and subkeys back. Failures show as gtest expectations,
 * so the test goes on.
 */
#include "support/store_hive.h"

#include "store/registry/regedit_import.h"

#include <gtest/gtest.h>

namespace dvx::test {

// dir_ is declared before hive_, so the folder exists when the hive's file path is taken from it.
StoreHive::StoreHive() : hive_(dir_.filePath(QStringLiteral("hive.db"))) {
    EXPECT_TRUE(dir_.isValid());
}

void StoreHive::seed(const QString& regedit) {
    RegeditError error;
    // The importer needs the REGEDIT4 header and a blank line, so callers pass only sections and
    // values.
    const QByteArray text = (QStringLiteral("REGEDIT4\n\n") + regedit).toUtf8();
    EXPECT_TRUE(ImportRegedit(hive_, text, error))
        << "line " << error.line << ": " << error.message.toStdString();
}

// Writes eight hex digits; the cast keeps a negative DWORD's bits, so -1 becomes ffffffff.
SeedValue::SeedValue(const char* name, std::int32_t dword)
    : line_(QStringLiteral("\"%1\"=dword:%2\n")
                .arg(QLatin1String(name))
                .arg(std::uint32_t(dword), 8, 16, QLatin1Char('0'))) {}

SeedValue::SeedValue(const char* name, const QString& text) {
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped, so a"b becomes a\"b rather than a\\"b.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    line_ = QStringLiteral("\"%1\"=\"%2\"\n").arg(QLatin1String(name), escaped);
}

SeedValue::SeedValue(const char* name, const char* text)
    : SeedValue(name, QString::fromUtf8(text)) {}

QString SessionSection(const QString& name) {
    return QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Ostravane\\Dorvantix\\Sessions\\%1]\n")
        .arg(name);
}

QString SessionSeed(const QString& name, std::initializer_list<SeedValue> values) {
    QString seed = SessionSection(name);
    for (const SeedValue& value : values)
        seed += value.line();
    return seed;
}

bool StoreHive::keyExists(const QString& key) const {
    return hive_.keyExists(key);
}

std::optional<RegValue> StoreHive::value(const QString& key, const QString& name) const {
    RegValue held;
    // Any lookup result but found gives no value.
    if (hive_.readValue(key, name, held) != Hive::Lookup::found)
        return std::nullopt;
    return held;
}

QStringList StoreHive::valueNames(const QString& key) const {
    QList<NamedRegValue> values;
    EXPECT_TRUE(hive_.listValues(key, values));
    QStringList names;
    for (const NamedRegValue& named : values)
        names.append(named.name);
    return names;
}

QStringList StoreHive::subKeys(const QString& key) const {
    QStringList names;
    EXPECT_TRUE(hive_.listSubKeys(key, names));
    return names;
}

} // namespace dvx::test
