// The file of waiting calls never loses a call: what is in its place and cannot be read is
// never written over, the user is told once what is wrong and where, and a file with a part of a
// call in it gives up its whole calls. Calls that wait for a hive another program holds are told,
// and told again when they land.
#include "call_log_fixture.h"

#include "metering/date_time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx::test {
namespace {

class WaitingFileTest : public CallLogTest {
protected:
    QString file() const { return WaitingCallsFile::besideHive(hive.hive().file()); }

    // The problems told over `count` ticks, each as it was told.
    QStringList problemsOver(int count) {
        QStringList problems;
        for (int i = 0; i < count; ++i) {
            if (const CallLogReport report = log->tick(); report.newProblem)
                problems.append(*report.newProblem);
        }
        return problems;
    }

    static bool writeBytes(const QString& path, const QByteArray& bytes) {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

    static QByteArray readBytes(const QString& path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

// A call of 60 seconds from 12:00:00 to 12:01:00 on 1 March 2026, as the file holds it.
const QByteArray kWholeCall = R"({"start": 46082.5, "stop": 46082.50069444444, "seconds": 60,
    "charge": "500", "priced": true, "connection": "Automatic Connection", "number": "",
    "description": "from the file", "record": ""})";

TEST_F(WaitingFileTest, AFolderInTheFilesPlaceIsToldOnceAndNeverWrittenOver) {
    breakHive();
    ASSERT_TRUE(QDir().mkdir(file()));
    restart();
    const std::optional<QString> told = log->news().newProblem;
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(file())) << told->toStdString();
    record(60);
    record(30);
    const QStringList later = problemsOver(30);
    ASSERT_EQ(later.size(), 1) << later.join("\n").toStdString();
    EXPECT_TRUE(later[0].startsWith("A finished call could not be saved")) << "the hive's own";
    EXPECT_TRUE(QFileInfo(file()).isDir());
    EXPECT_EQ(log->unsaved(), 2) << "the calls wait in memory";

    // Once the place is free the calls are kept in a file again.
    ASSERT_TRUE(QDir().rmdir(file()));
    problemsOver(6);
    EXPECT_TRUE(QFileInfo(file()).isFile());
    mendHive();
    problemsOver(6);
    EXPECT_EQ(recordNames().size(), 2);
    expectTotalsAreTheRecords();
}

// Calls that wait while the file cannot be read are kept beside it, and outlive a program that
// is killed: at the next start they wait again, and land once, with the file's own calls.
TEST_F(WaitingFileTest, CallsThatWaitWhileTheFileCannotBeReadOutliveTheProgram) {
    breakHive();
    ASSERT_TRUE(QDir().mkdir(file()));
    restart();
    record(60);
    record(30);
    EXPECT_TRUE(QFile::exists(file() + ".more"));
    restart();
    EXPECT_EQ(log->unsaved(), 2);
    EXPECT_EQ(meter.totalSeconds(), 90);
    EXPECT_TRUE(QFileInfo(file()).isDir()) << "never written over";

    ASSERT_TRUE(QDir().rmdir(file()));
    ASSERT_TRUE(writeBytes(file(), "{\"calls\": [" + kWholeCall + "]}"));
    problemsOver(6);
    EXPECT_FALSE(QFile::exists(file() + ".more")) << "all calls are in the file again";
    mendHive();
    problemsOver(6);
    ASSERT_EQ(recordNames().size(), 3);
    EXPECT_EQ(storedRecord("0").description, "from the file") << "the file's own call first";
    EXPECT_EQ(storedRecord("1").callTime, 60);
    EXPECT_EQ(storedRecord("2").callTime, 30);
    EXPECT_FALSE(QFile::exists(file()));
    expectTotalsAreTheRecords();
}

// A folder made in the file's place while the program runs, and another program holding the
// hive, which is tried again at every tick: the calls cannot be kept on disk, which is told once,
// not at every try.
TEST_F(WaitingFileTest, AFileThatCannotBeWrittenIsToldOnceNotAtEveryTry) {
    holdHive();
    ASSERT_TRUE(QDir().mkdir(file()));
    record(60);
    const std::optional<QString> told = log->news().newProblem;
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains("could not be kept on disk")) << told->toStdString();
    EXPECT_TRUE(told->contains(file())) << told->toStdString();
    record(30);
    EXPECT_EQ(problemsOver(30), QStringList());
    EXPECT_TRUE(QFileInfo(file()).isDir());
    releaseHive();
    problemsOver(1);
    EXPECT_EQ(recordNames().size(), 2);
}

TEST_F(WaitingFileTest, AFileThatMayNotBeReadKeepsItsCallsUntilItCanBe) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000";
    const QByteArray bytes = "{\"calls\": [" + kWholeCall + "]}";
    ASSERT_TRUE(writeBytes(file(), bytes));
    ASSERT_EQ(::chmod(QFile::encodeName(file()).constData(), 0), 0);
    restart();
    const std::optional<QString> told = log->news().newProblem;
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(file())) << told->toStdString();
    holdHive();
    record(30);
    problemsOver(12);
    releaseHive();
    problemsOver(2);
    ASSERT_EQ(::chmod(QFile::encodeName(file()).constData(), 0600), 0);
    EXPECT_EQ(readBytes(file()), bytes) << "never written over";
    problemsOver(6);
    EXPECT_EQ(recordNames().size(), 2) << "its call lands once it can be read";
    expectTotalsAreTheRecords();
}

// An entry without its fields is never recorded as a call of nothing on 30/12/1899: it is
// refused by name, the whole calls beside it land, and the file as it was is kept.
TEST_F(WaitingFileTest, AnEntryThatIsNotAWholeCallIsRefusedAndTheOthersLand) {
    const QByteArray bytes = "{\"calls\": [{}, " + kWholeCall + "]}";
    ASSERT_TRUE(writeBytes(file(), bytes));
    restart();
    const std::optional<QString> told = ticks(1).newProblem;
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains("call 1")) << told->toStdString();
    EXPECT_TRUE(told->contains(file() + ".damaged")) << told->toStdString();
    ticks(1);
    ASSERT_EQ(recordNames(), QStringList({"0"}));
    const SessionRecord landed = storedRecord("0");
    EXPECT_EQ(landed.sessionStart, "01/03/2026 12:00:00");
    EXPECT_EQ(landed.callTime, 60);
    EXPECT_EQ(landed.description, "from the file");
    EXPECT_EQ(readBytes(file() + ".damaged"), bytes);
    EXPECT_FALSE(QFile::exists(file())) << "nothing waits";
    expectTotalsAreTheRecords();
}

TEST_F(WaitingFileTest, CallsWaitingForABusyHiveAreToldAndToldAgainWhenTheyLand) {
    holdHive();
    record(60);
    std::optional<QString> notice;
    for (int tick = 0; tick < 5 && !notice; ++tick)
        notice = log->tick().notice;
    ASSERT_TRUE(notice.has_value()) << "told within a few ticks";
    EXPECT_TRUE(notice->contains(hive.hive().file())) << notice->toStdString();
    record(30);
    for (int tick = 0; tick < 10; ++tick)
        EXPECT_FALSE(log->tick().notice.has_value()) << "told once";
    releaseHive();
    notice = log->tick().notice;
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(notice->contains("saved")) << notice->toStdString();
    EXPECT_EQ(recordNames().size(), 2);
}

TEST_F(WaitingFileTest, AHiveHeldOnlyForAMomentIsNoNews) {
    holdHive();
    record(60);
    EXPECT_FALSE(log->tick().notice.has_value());
    releaseHive();
    EXPECT_FALSE(log->tick().notice.has_value());
    EXPECT_EQ(recordNames().size(), 1);
}

} // namespace
} // namespace dvx::test
