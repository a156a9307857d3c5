/*
 * Tests the conversion between hive values and regedit text in both directions: formatting value
 * lines and section headers, parsing text into a list of changes, and decoding file bytes into
 * text. Each parse or decode failure is checked for the line it names and a fragment of its
 * message. Tests built on TempHiveTest export a tree from one hive, import it into another and
 * compare the trees. They also check that a failing import leaves the hive unchanged and that
 * deleting missing keys or values is not an error.
 */
#include "store/registry/regedit_import.h"
#include "store/registry/regedit_parser.h"
#include "store/registry/regedit_text.h"
#include "temp_hive.h"

#include <string_view>

using namespace dvx;
using dvx::test::TempHiveTest;

namespace {

using Kind = RegeditChange::Kind;

// A DWORD is written as eight lowercase hex digits of its 32-bit pattern, so 42 gives 0000002a, -1
// gives ffffffff and INT32_MIN gives 80000000. An empty name becomes @. Backslash, quote, CR and
// LF are escaped, while non-ASCII characters are written unchanged.
TEST(RegeditText, WritesValueLinesWithEscapes) {
    const struct {
        NamedRegValue value;
        const char16_t* line;
    } cases[] = {
        {{"PeakPerSecond", RegValue::ofDword(42)}, u"\"PeakPerSecond\"=dword:0000002a"},
        {{"Minus", RegValue::ofDword(-1)}, u"\"Minus\"=dword:ffffffff"},
        {{"Low", RegValue::ofDword(INT32_MIN)}, u"\"Low\"=dword:80000000"},
        {{"Path", RegValue::ofString("C:\\a \"b\"")}, u"\"Path\"=\"C:\\\\a \\\"b\\\"\""},
        {{"Two\nLines", RegValue::ofString("x\r\ny")}, u"\"Two\\nLines\"=\"x\\r\\ny\""},
        {{"", RegValue::ofString("")}, u"@=\"\""},
        {{"Städte", RegValue::ofString("Zürich ☎")}, u"\"Städte\"=\"Zürich ☎\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegeditValueLine(c.value), QString::fromUtf16(c.line));
    }
    // An empty path gives the bare root section, with no trailing backslash.
    EXPECT_EQ(RegeditSection(QString()), QStringLiteral("[HKEY_LOCAL_MACHINE]"));
    EXPECT_EQ(RegeditSection(QStringLiteral("Software\\X")),
              QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\X]"));
}

TEST(RegeditText, ReadsSectionsValuesAndDeletions) {
    // The text opens with an empty line, so the header does not have to be the first line, and
    // line numbers count that empty line. The root name is matched regardless of case, and spaces
    // around "=" and after the value are allowed.
    const QString text = QStringLiteral("\r\nREGEDIT4\r\n"
                                        "; a comment\r\n"
                                        "\r\n"
                                        "[hkey_local_machine\\Software\\X]\r\n"
                                        "\"A\" = \"x \\\"y\\\" \\\\ z\"  \r\n"
                                        "@=dword:FFFFFFFE\r\n"
                                        "\"Gone\"=-\r\n"
                                        "[-HKEY_LOCAL_MACHINE\\Software\\Old]\r\n");
    QList<RegeditChange> changes;
    RegeditError error;
    ASSERT_TRUE(ParseRegedit(text, changes, error)) << error.line << error.message.toStdString();
    const QString x = QStringLiteral("Software\\X");
    const QList<RegeditChange> expected = {
        {Kind::ensureKey, 5, x, {}, {}},
        {Kind::setValue, 6, x, "A", RegValue::ofString("x \"y\" \\ z")},
        {Kind::setValue, 7, x, "", RegValue::ofDword(-2)},
        {Kind::deleteValue, 8, x, "Gone", {}},
        {Kind::deleteKey, 9, QStringLiteral("Software\\Old"), {}, {}},
    };
    EXPECT_EQ(changes, expected);
}

TEST(RegeditText, RefusesBadInputNamingTheLine) {
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"", 1, "REGEDIT4"},
        {"[HKEY_LOCAL_MACHINE\\A]\n", 1, "REGEDIT4"},
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", 3,
         "unknown root key \"HKEY_CURRENT_USER\""},
        {"REGEDIT4\n\"a\"=\"b\"\n", 2, "[key] section"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", 2, "closing \"]\""},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n", 2, "not a valid key path"},
        {"REGEDIT4\n[-HKEY_LOCAL_MACHINE]\n", 2, "root key cannot be deleted"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=\"open\n", 3, "no closing quote"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=\"x\\y\"\n", 3, "unknown escape"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=\"x\" junk\n", 3, "after the value"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=dword:123456789\n", 3, "eight hexadecimal"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=dword:-1\n", 3, "eight hexadecimal"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=dword:\n", 3, "eight hexadecimal"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=hex:00,01\n", 3, "binary (hex)"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\" \"b\"\n", 3, "followed by \"=\""},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=42\n", 3, "cannot read the value"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\nPeak=1\n", 3, "cannot read \"Peak=1\""},
        {"REGEDIT4\n[-HKEY_LOCAL_MACHINE\\A]\n\"a\"=\"b\"\n", 3, "deletion of its key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QList<RegeditChange> changes;
        RegeditError error;
        EXPECT_FALSE(ParseRegedit(QString::fromUtf8(c.text), changes, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.message)))
            << error.message.toStdString();
        EXPECT_TRUE(changes.isEmpty());
    }
}

// Three encodings are accepted: plain UTF-8, UTF-8 after the EF BB BF mark, and UTF-16 after the
// FF FE mark, each decoding to the same text.
TEST(RegeditText, DecodesUtf8AndUtf16Files) {
    QString text;
    RegeditError error;
    const QString expected = QStringLiteral("REGEDIT4\n\"ä\"");
    EXPECT_TRUE(DecodeRegeditFile(expected.toUtf8(), text, error));
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(DecodeRegeditFile("\xef\xbb\xbf" + expected.toUtf8(), text, error));
    EXPECT_EQ(text, expected);
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2);
    EXPECT_TRUE(DecodeRegeditFile(utf16, text, error));
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(DecodeRegeditFile("REGEDIT4\n\n\"a\"=\"\xff\xfe\"\n", text, error));
    EXPECT_EQ(error.line, 3);
}

// A UTF-16 file that holds half of a surrogate pair, or ends in half a character, is refused
// with the line: the half would make a key that no path reaches, and a lost byte goes unseen.
TEST(RegeditText, RefusesBrokenUtf16NamingTheLine) {
    // Builds UTF-16 bytes from code units. Little-endian output starts with FF FE and puts the low
    // byte first, so 0xD83D becomes 3D D8. Big-endian output starts with FE FF and puts the high
    // byte first.
    const auto utf16 = [](std::u16string_view text, bool littleEndian) {
        QByteArray bytes(littleEndian ? "\xff\xfe" : "\xfe\xff");
        for (const char16_t unit : text) {
            const char low = char(unit & 0xff);
            const char high = char(unit >> 8);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        int line;
        const char* message;
    } cases[] = {
        {"a lone high half", utf16(u"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K\xd83d]\n", true), 3,
         "half of a UTF-16 surrogate pair"},
        {"a lone low half", utf16(u"REGEDIT4\n\n\n\"a\"=\"\xde00\"\n", false), 4,
         "half of a UTF-16 surrogate pair"},
        {"a high half at the very end", utf16(u"REGEDIT4\n\xd83d", true), 2,
         "half of a UTF-16 surrogate pair"},
        {"an odd last byte", utf16(u"REGEDIT4\n\n", true) + "[", 3,
         "ends in the middle of a UTF-16 character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        RegeditError error;
        EXPECT_FALSE(DecodeRegeditFile(c.bytes, text, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_TRUE(error.message.contains(QLatin1String(c.message)))
            << error.message.toStdString();
    }
    QString text;
    RegeditError error;
    // A complete pair D83D DE00 in big-endian order decodes to the single character U+1F600.
    EXPECT_TRUE(DecodeRegeditFile(utf16(u"REGEDIT4\n\"\xd83d\xde00\"", false), text, error));
    EXPECT_EQ(text, QString::fromUtf16(u"REGEDIT4\n\"\U0001F600\""));
}

class RegeditRoundTrip : public TempHiveTest {};

// Every kind of character a name or a value may hold survives export and import.
TEST_F(RegeditRoundTrip, ExportThenImportGivesTheSameTree) {
    Hive source(filePath(QStringLiteral("source.db")));
    const QString key = QStringLiteral("Software\\Ostravane\\Dorvantix");
    // The names include an empty one and a literal "@", so they must not collide when exported.
    // DWORDs cover both ends of the range and zero, and key names hold brackets and non-Latin
    // letters.
    const QList<std::pair<QString, QList<NamedRegValue>>> tree = {
        {key,
         {{"Quotes \"q\"", RegValue::ofString("say \"hi\"")},
          {"Back\\slash", RegValue::ofString("C:\\dir\\")},
          {"", RegValue::ofString("unnamed")},
          {"Empty", RegValue::ofString("")},
          {QStringLiteral("Städte ☎ \U0001F600"),
           RegValue::ofString(QStringLiteral("Zürich — ½ €"))},
          {"Lines", RegValue::ofString("one\ntwo\r\nthree\ttab")},
          {"@", RegValue::ofString("named at")},
          {"Min", RegValue::ofDword(INT32_MIN)},
          {"Minus one", RegValue::ofDword(-1)},
          {"Max", RegValue::ofDword(INT32_MAX)},
          {"Zero", RegValue::ofDword(0)}}},
        {key + QStringLiteral("\\Brackets [x] ]"), {{"=", RegValue::ofString("=;[]")}}},
        {key + QStringLiteral("\\Empty key"), {}},
        {key + QStringLiteral("\\Ünïcode ключ"), {{"ключ", RegValue::ofDword(7)}}},
    };
    for (const auto& [path, values] : tree) {
        ASSERT_TRUE(source.ensureKey(path));
        for (const NamedRegValue& value : values) {
            ASSERT_TRUE(source.writeValue(path, value.name, value.value));
        }
    }
    QString exported;
    // Only the Software subtree is exported from the source, while the target is exported whole.
    ASSERT_TRUE(ExportRegedit(source, QStringLiteral("Software"), exported));
    RegeditError error;
    Hive target(hivePath());
    ASSERT_TRUE(ImportRegedit(target, exported.toUtf8(), error))
        << error.line << ": " << error.message.toStdString() << "\n"
        << exported.toStdString();
    QString again;
    ASSERT_TRUE(ExportRegedit(target, QString(), again));
    // The whole-hive export differs from the subtree export only by the root section after the
    // header, which the replace adds before comparing.
    EXPECT_EQ(again, exported.replace(QStringLiteral("REGEDIT4\n"),
                                      QStringLiteral("REGEDIT4\n\n[HKEY_LOCAL_MACHINE]\n")));
    // Lists are compared in order, so each key must give back its values in the order they were
    // written.
    for (const auto& [path, values] : tree) {
        QList<NamedRegValue> read;
        ASSERT_TRUE(target.listValues(path, read)) << path.toStdString();
        EXPECT_EQ(read, values);
    }
}

TEST_F(RegeditRoundTrip, AFailingImportChangesNothing) {
    Hive hive(hivePath());
    ASSERT_TRUE(hive.writeValue(QStringLiteral("Software\\Keep"), QStringLiteral("v"),
                                RegValue::ofDword(1)));
    const QByteArray text = "REGEDIT4\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\New]\n"
                            "\"a\"=\"b\"\n"
                            "[-HKEY_LOCAL_MACHINE\\Software\\Keep]\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                            "\"c\"=dword:xyz\n";
    RegeditError error;
    EXPECT_FALSE(ImportRegedit(hive, text, error));
    EXPECT_EQ(error.line, 6);
    // The hive is checked after the failure: Keep still exists and New was never made, so no
    // change from the earlier lines is applied.
    EXPECT_TRUE(hive.keyExists(QStringLiteral("Software\\Keep")));
    EXPECT_FALSE(hive.keyExists(QStringLiteral("Software\\New")));
}

TEST_F(RegeditRoundTrip, DeletionsOfMissingKeysAndValuesAreNoErrors) {
    Hive hive(hivePath());
    // "Never" does not exist and "w" was never written, yet neither deletion is an error. "V"=-
    // removes the "v" written just before it, which is why the value list ends up empty.
    const QByteArray text = "REGEDIT4\n"
                            "[-HKEY_LOCAL_MACHINE\\Software\\Never]\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\X]\n"
                            "\"v\"=dword:00000001\n"
                            "\"w\"=-\n"
                            "\"V\"=-\n";
    RegeditError error;
    EXPECT_TRUE(ImportRegedit(hive, text, error)) << error.message.toStdString();
    QList<NamedRegValue> values;
    EXPECT_TRUE(hive.listValues(QStringLiteral("Software\\X"), values));
    EXPECT_TRUE(values.isEmpty());
}

} // namespace
