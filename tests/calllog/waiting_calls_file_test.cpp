// The file of waiting calls gives back exactly what it was given, is gone when nothing waits,
// never takes a damaged file or a part of a call for calls, keeps what it cannot read under a
// name that says so, and takes up what a program that ended while it wrote left beside it.
#include "calllog/waiting_calls_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {
namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WaitingCallsFile, GivesBackWhatItWasGivenAndIsGoneWhenNothingWaits) {
    QTemporaryDir dir;
    const WaitingCallsFile file(WaitingCallsFile::besideHive(dir.filePath("hive.db")));
    EXPECT_EQ(file.path(), dir.filePath("hive.db.waiting-calls"));
    EXPECT_TRUE(file.read().waiting.empty());
    WaitingCalls waiting;
    waiting.calls.append({.session = {.start = 46084.500011574,
                                      .stop = 46084.51,
                                      .seconds = 864,
                                      .charge = Currency::fromRaw(123456789012LL),
                                      .connectionName = "Manual Connection",
                                      .number = {},
                                      .priced = false},
                          .description = "Ünïcode, \"quoted\"\nand a line",
                          .recordKey = {}});
    waiting.calls.append({.session = {}, .description = "answer", .recordKey = "Sessions\\12"});
    waiting.droppedCallStarts.append(46083.25);
    ASSERT_TRUE(file.write(waiting).ok());
    const WaitingCallsReading reading = file.read();
    EXPECT_EQ(reading.waiting, waiting);
    EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_FALSE(reading.blocked);
    ASSERT_TRUE(file.write({}).ok());
    EXPECT_FALSE(QFile::exists(file.path()));
    EXPECT_TRUE(file.write({}).ok()) << "nothing to remove is no failure";
}

// A link planted where the new file is written is never followed: the file it points to is
// neither made nor changed, and the new file is its owner's alone.
TEST(WaitingCallsFile, APlantedLinkIsNeverFollowed) {
    QTemporaryDir dir;
    const WaitingCallsFile file(dir.filePath("calls"));
    const QString victim = dir.filePath("victim");
    ASSERT_TRUE(QFile::link(victim, file.path() + ".new"));
    WaitingCalls waiting;
    waiting.droppedCallStarts.append(46083.25);
    ASSERT_TRUE(file.write(waiting).ok());
    EXPECT_EQ(file.read().waiting, waiting);
    EXPECT_FALSE(QFile::exists(victim));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
    EXPECT_EQ(QDir(dir.path()).entryList({"calls.new-*"}, QDir::Files | QDir::System),
              QStringList());
}

TEST(WaitingCallsFile, ADamagedFileIsKeptUnderANameThatSaysSoAndNamedToTheUser) {
    QTemporaryDir dir;
    const WaitingCallsFile file(dir.filePath("calls"));
    const QByteArray damaged = "{\"calls\": [ {\"start\": 4608";
    ASSERT_TRUE(WriteBytes(file.path(), damaged));
    const WaitingCallsReading reading = file.read();
    EXPECT_TRUE(reading.waiting.empty());
    EXPECT_FALSE(reading.blocked) << "the place is free once the file is kept aside";
    EXPECT_FALSE(QFile::exists(file.path()));
    EXPECT_EQ(ReadBytes(file.path() + ".damaged"), damaged);
    EXPECT_TRUE(reading.problem.contains(file.path() + ".damaged"))
        << reading.problem.toStdString();
    EXPECT_TRUE(reading.problem.contains("damaged")) << reading.problem.toStdString();

    // A later damaged file never takes the place of the one kept before.
    ASSERT_TRUE(WriteBytes(file.path(), "not json"));
    EXPECT_TRUE(file.read().problem.contains(file.path() + ".damaged-2"));
    EXPECT_EQ(ReadBytes(file.path() + ".damaged"), damaged);
    EXPECT_EQ(ReadBytes(file.path() + ".damaged-2"), "not json");
}

// A whole call as the file holds it, with one field changed or taken out.
QByteArray CallWith(const char* name, const char* value) {
    QByteArray call = R"({"start": 46084.5, "stop": 46084.51, "seconds": 864, "charge": "5000",
                          "priced": true, "connection": "Automatic Connection", "number": "",
                          "description": "Dial-up", "record": ""})";
    const qsizetype at = call.indexOf(QByteArray("\"") + name + "\"");
    const qsizetype end = call.indexOf(',', at) < 0 ? call.indexOf('}', at) : call.indexOf(',', at);
    return value == nullptr ? call.remove(at, end - at + 1)
                            : call.replace(at, end - at, QByteArray("\"") + name + "\": " + value);
}

// A file cut off in its second call (a disk that failed while it was written): the first call
// is whole and is read, with quotes, braces and escapes in its texts; the file is kept aside.
TEST(WaitingCallsFile, ADamagedFileGivesTheWholeCallsBeforeTheDamage) {
    QTemporaryDir dir;
    const WaitingCallsFile file(dir.filePath("calls"));
    const QByteArray bytes = "{\"calls\": [" +
                             CallWith("description", R"("a \"quoted\" {brace} \\ and ]")") + ", " +
                             CallWith("seconds", "60").left(70);
    ASSERT_TRUE(WriteBytes(file.path(), bytes));
    const WaitingCallsReading reading = file.read();
    ASSERT_EQ(reading.waiting.calls.size(), 1);
    EXPECT_EQ(reading.waiting.calls[0].description, R"(a "quoted" {brace} \ and ])");
    EXPECT_EQ(reading.waiting.calls[0].session.seconds, 864);
    EXPECT_TRUE(reading.problem.contains(file.path() + ".damaged"))
        << reading.problem.toStdString();
    EXPECT_EQ(ReadBytes(file.path() + ".damaged"), bytes);
}

// An entry that is not a whole call is refused by its place in the file, the others are read,
// and the file as it was is kept for the user.
TEST(WaitingCallsFile, AnEntryThatIsNotAWholeCallIsRefusedByName) {
    const struct {
        const char* what;
        QByteArray entry;
    } cases[] = {
        {"an empty entry", "{}"},
        {"no start", CallWith("start", nullptr)},
        {"a start of nothing", CallWith("start", "0")},
        {"a stop before the start", CallWith("stop", "46084.4")},
        {"no seconds", CallWith("seconds", nullptr)},
        {"seconds of a fraction", CallWith("seconds", "1.5")},
        {"negative seconds", CallWith("seconds", "-3")},
        {"a charge that is no number", CallWith("charge", "\"5p\"")},
        {"a charge as a number", CallWith("charge", "5000")},
        {"no kind of connection", CallWith("connection", nullptr)},
        {"a description that is no text", CallWith("description", "7")},
        {"a text", "\"call\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const WaitingCallsFile file(dir.filePath("calls"));
        const QByteArray bytes = "{\"calls\": [" + CallWith("seconds", "864") + ", " + c.entry +
                                 ", " + CallWith("seconds", "60") + "]}";
        ASSERT_TRUE(WriteBytes(file.path(), bytes));
        const WaitingCallsReading reading = file.read();
        ASSERT_EQ(reading.waiting.calls.size(), 2);
        EXPECT_EQ(reading.waiting.calls[0].session.seconds, 864);
        EXPECT_EQ(reading.waiting.calls[1].session.seconds, 60);
        EXPECT_EQ(reading.waiting.calls[1].session.charge, Currency::fromRaw(5000));
        EXPECT_TRUE(reading.problem.contains("call 2")) << reading.problem.toStdString();
        EXPECT_FALSE(reading.problem.contains("call 1")) << reading.problem.toStdString();
        EXPECT_TRUE(reading.problem.contains(file.path() + ".damaged"));
        EXPECT_EQ(ReadBytes(file.path() + ".damaged"), bytes);
    }
}

// The file's own form with a field it may lack: an older file's call without "priced" is
// whole, and so is a description waiting for its record.
TEST(WaitingCallsFile, AWholeCallMayLackWhatAnOlderFileDidNotWrite) {
    QTemporaryDir dir;
    const WaitingCallsFile file(dir.filePath("calls"));
    ASSERT_TRUE(
        WriteBytes(file.path(), "{\"calls\": [" + CallWith("priced", nullptr) +
                                    R"(, {"description": "answer", "record": "Sessions\\3"}]})"));
    const WaitingCallsReading reading = file.read();
    EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    ASSERT_EQ(reading.waiting.calls.size(), 2);
    EXPECT_TRUE(reading.waiting.calls[0].session.priced);
    EXPECT_EQ(reading.waiting.calls[1].recordKey, "Sessions\\3");
    EXPECT_TRUE(QFile::exists(file.path())) << "a whole file stays";
}

// Something in the file's place that cannot be read is told, left as it is, and never written
// over.
TEST(WaitingCallsFile, AFolderInItsPlaceIsToldAndLeftAlone) {
    QTemporaryDir dir;
    const WaitingCallsFile file(dir.filePath("calls"));
    ASSERT_TRUE(QDir().mkdir(file.path()));
    const WaitingCallsReading reading = file.read();
    EXPECT_TRUE(reading.blocked);
    EXPECT_TRUE(reading.problem.contains(file.path())) << reading.problem.toStdString();
    EXPECT_TRUE(reading.problem.contains("folder")) << reading.problem.toStdString();
    EXPECT_TRUE(QFileInfo(file.path()).isDir());
}

TEST(WaitingCallsFile, AFileThatMayNotBeReadIsToldAndLeftAlone) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000";
    QTemporaryDir dir;
    const WaitingCallsFile file(dir.filePath("calls"));
    ASSERT_TRUE(WriteBytes(file.path(), "{\"calls\": [" + CallWith("seconds", "60") + "]}"));
    ASSERT_EQ(::chmod(QFile::encodeName(file.path()).constData(), 0), 0);
    const WaitingCallsReading reading = file.read();
    EXPECT_TRUE(reading.blocked);
    EXPECT_TRUE(reading.problem.contains(file.path())) << reading.problem.toStdString();
    EXPECT_FALSE(QFile::exists(file.path() + ".damaged"));
}

// A program that ended after writing the new content but before it took the file's place left
// it beside the file, under a name of its own (or ".new", as an earlier version named it): it is
// the newer, and takes the file's place. One that ended while writing left half a content, which
// is kept aside; the file as it was is read.
TEST(WaitingCallsFile, ANewContentLeftBesideTheFileIsReadAtTheNextStart) {
    for (const char* suffix : {".new", ".new-3kq9z1"}) {
        SCOPED_TRACE(suffix);
        QTemporaryDir dir;
        const WaitingCallsFile file(dir.filePath("calls"));
        const QString leftover = file.path() + suffix;
        const QByteArray older = "{\"calls\": [" + CallWith("seconds", "60") + "]}";
        const QByteArray newer =
            "{\"calls\": [" + CallWith("seconds", "60") + ", " + CallWith("seconds", "864") + "]}";
        ASSERT_TRUE(WriteBytes(file.path(), older));
        ASSERT_TRUE(WriteBytes(leftover, newer));
        WaitingCallsReading reading = file.read();
        EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        ASSERT_EQ(reading.waiting.calls.size(), 2);
        EXPECT_EQ(reading.waiting.calls[1].session.seconds, 864);
        EXPECT_FALSE(QFile::exists(leftover)) << "the way is free for the next write";
        EXPECT_EQ(ReadBytes(file.path()), newer);

        ASSERT_TRUE(WriteBytes(leftover, newer.left(newer.size() / 2)));
        reading = file.read();
        ASSERT_EQ(reading.waiting.calls.size(), 2) << "the file as it was";
        EXPECT_FALSE(QFile::exists(leftover));
        EXPECT_TRUE(reading.problem.contains(leftover + ".damaged"))
            << reading.problem.toStdString();
        EXPECT_TRUE(file.write(reading.waiting).ok()) << "the next write goes through";
        QStringList leftovers =
            QDir(dir.path()).entryList({"calls.new*"}, QDir::Files | QDir::System);
        leftovers.removeIf([](const QString& name) { return name.contains(".damaged"); });
        EXPECT_EQ(leftovers, QStringList()) << "no new content is left but the one kept aside";
    }
}

TEST(WaitingCallsFile, AFileThatCannotBeWrittenSaysWhy) {
    const WaitingCallsFile file(QStringLiteral("/proc/no-such-folder/calls"));
    WaitingCalls waiting;
    waiting.droppedCallStarts.append(1);
    const StoreResult result = file.write(waiting);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.reason().contains("/proc/no-such-folder/calls"))
        << result.reason().toStdString();
}

} // namespace
} // namespace dvx
