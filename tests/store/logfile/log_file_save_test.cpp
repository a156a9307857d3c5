/*
 * Checks how SaveLogFile and SaveLogFileWhole turn listed rows of date, description, duration and
 * cost texts into a log file. The file is a 208-byte header plus one 208-byte record per row,
 * compared byte for byte with headerFixture and sessionFixture output. Each text is read back into
 * a value before it is written, and an unreadable text throws an Error whose text is checked.
 * SaveLogFile keeps the records written before a failure. SaveLogFileWhole leaves the earlier file
 * and no other file when it is stopped or fails, and it replaces the target of a symbolic link.
 */
#include "log_fixture.h"

#include "base/conversion_error.h"
#include "store/logfile/log_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dvx;
using namespace dvx::test;

namespace {

// Fixed so the header bytes repeat; headerFixture is built from the same moment.
const DateTime kSavedAt = moment(2025, 3, 14, 9, 26, 53);

class SaveLogFileTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // Always writes log.dvx, so each call replaces what the previous call wrote.
    std::string save(const SessionRows& rows) {
        const QString file = path("log.dvx");
        SaveLogFile(listed(rows), kSavedAt, RegionalSettings::british(), file);
        return readWholeFile(file);
    }

    QTemporaryDir dir_;
};

// Turns UTF-8 literals into the four SessionRow texts in field order.
SessionRow row(const char* date, const char* description, const char* duration, const char* cost) {
    return SessionRow{QString::fromUtf8(date), QString::fromUtf8(description),
                      QString::fromUtf8(duration), QString::fromUtf8(cost)};
}

TEST_F(SaveLogFileTest, AnEmptyListIsTheHeaderAlone) {
    const std::string bytes = save({});
    // An empty list still writes the whole header.
    EXPECT_EQ(bytes.size(), 208u);
    EXPECT_EQ(bytes, headerFixture(kSavedAt).bytes());
}

TEST_F(SaveLogFileTest, RowsFollowTheHeaderInListOrder) {
    const std::string bytes = save({
        row("03/02/2025 14:05:09", "Evening mail", "12min, 05sec", "£0.42"),
        row("01/01/2025", "", "0min, 59sec", "£0.05"),
        row("28/02/2025 23:59:59", "Big download", "60min, 00sec", "£1,234.56"),
    });
    // "12min, 05sec" becomes 725 seconds and "£0.42" becomes raw 4200. A date with no time is
    // midnight.
    const std::string expected =
        headerFixture(kSavedAt).bytes() +
        sessionFixture(moment(2025, 2, 3, 14, 5, 9), "Evening mail", 725, 4200).bytes() +
        sessionFixture(moment(2025, 1, 1), "", 59, 500).bytes() +
        sessionFixture(moment(2025, 2, 28, 23, 59, 59), "Big download", 3600, 12345600).bytes();
    // The header plus three rows at 208 bytes each.
    EXPECT_EQ(bytes.size(), 208u * 4);
    EXPECT_EQ(bytes, expected);
}

TEST_F(SaveLogFileTest, EachFieldIsReadBackFromTheRowTexts) {
    const DateTime start = moment(2025, 2, 3, 14, 5, 9);
    // 60 characters: 50 'a' then 10 'b'.
    const std::string sixty = std::string(50, 'a') + std::string(10, 'b');
    // The description is cut to 50 characters. Characters the code page has are kept as one byte
    // each, and others become '?'; the emoji becomes a single '?'. "-1min, -5sec" gives -60 - 5 =
    // -65. "35791394min, 07sec" gives 35791394 * 60 + 7 = 2147483647, the int32 maximum.
    const struct {
        SessionRow row;
        std::string record;
    } cases[] = {
        {row("03/02/2025 14:05:09", sixty.c_str(), "0min, 00sec", "£0.00"),
         sessionFixture(start, std::string(50, 'a'), 0, 0).bytes()},
        {row("03/02/2025 14:05:09", "café €5", "0min, 00sec", "£0.00"),
         sessionFixture(start,
                        "caf\xE9 \x80"
                        "5",
                        0, 0)
             .bytes()},
        {row("03/02/2025 14:05:09", "Łódź 日本 😀", "0min, 00sec", "£0.00"),
         sessionFixture(start,
                        "?\xF3"
                        "d? ?? ?",
                        0, 0)
             .bytes()},
        {row("03/02/2025 14:05:09", "", "12min, 05sec", "£1,234.56"),
         sessionFixture(start, "", 725, 12345600).bytes()},
        {row("03/02/2025 14:05:09", "", "0min, 59sec", "-£2.00"),
         sessionFixture(start, "", 59, 20000).bytes()},
        {row("03/02/2025 14:05:09", "", "-1min, -5sec", "£0.00"),
         sessionFixture(start, "", -65, 0).bytes()},
        {row("03/02/2025 14:05:09", "", "35791394min, 07sec", "£0.004 5"),
         sessionFixture(start, "", 2147483647, 45).bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.description.toStdString() + " | " + c.row.duration.toStdString() +
                     " | " + c.row.cost.toStdString());
        // Only the record after the 208-byte header is compared.
        EXPECT_EQ(save({c.row}).substr(208), c.record);
    }
}

TEST_F(SaveLogFileTest, AnUnreadableTextStopsTheSaveAndKeepsTheRowsBefore) {
    // Written before and after the bad row, so the test shows where the save stops.
    const SessionRow good = row("03/02/2025 14:05:09", "ok", "1min, 00sec", "£0.10");
    const struct {
        SessionRow bad;
        const char* message;
    } cases[] = {
        {row("31/02/2025 10:00:00", "", "1min, 00sec", "£0.10"),
         "'31/02/2025 10:00:00' is not a valid date and time"},
        {row("yesterday", "", "1min, 00sec", "£0.10"), "'yesterday' is not a valid date and time"},
        {row("03/02/2025", "", "12 minutes", "£0.10"), "'12 minutes' is not a valid integer value"},
        {row("03/02/2025", "", "xxmin, 05sec", "£0.10"), "'xx' is not a valid integer value"},
        {row("03/02/2025", "", "1min, 5sec", "£0.10"), "'5s' is not a valid integer value"},
        {row("03/02/2025", "", "99999999min, 00sec", "£0.10"), "Integer overflow"},
        {row("03/02/2025", "", "1min, 00sec", "free"), "'' is not a valid floating point value"},
        {row("03/02/2025", "", "1min, 00sec", "£900,000,000,000,000.01"), "Integer overflow"},
        {row("03/02/2025", "", "1min, 00sec", "£1.2.3"),
         "'1.2.3' is not a valid floating point value"},
    };
    // The header and one good record: nothing of the bad row or of the rows after it is written,
    // and the file is not removed.
    const std::string kept = headerFixture(kSavedAt).bytes() +
                             sessionFixture(moment(2025, 2, 3, 14, 5, 9), "ok", 60, 1000).bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString file = path("log.dvx");
        try {
            SaveLogFile({good, c.bad, good}, kSavedAt, RegionalSettings::british(), file);
            // ADD_FAILURE, not FAIL, so the file is still checked for this case.
            ADD_FAILURE() << "saved without an error";
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.message));
        }
        // Each save rewrites log.dvx from the start, so every case expects the same bytes.
        EXPECT_EQ(readWholeFile(file), kept);
    }
}

TEST_F(SaveLogFileTest, AFileThatCannotBeWrittenGivesTheSystemText) {
    const struct {
        QString file;
        const char* message;
    } cases[] = {
        {path("no such folder/log.dvx"), "File not found"},
        {QStringLiteral("/dev/full"), "Disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Writes to /dev/full fail with "no space". When it cannot be written, the case is
        // reported as a failure rather than skipped.
        if (c.file.startsWith(QStringLiteral("/dev/")) && access("/dev/full", W_OK) != 0) {
            ADD_FAILURE() << "/dev/full is not writable here";
            continue;
        }
        try {
            // An empty list suffices; writing the header alone must fail.
            SaveLogFile({}, kSavedAt, RegionalSettings::british(), c.file);
            ADD_FAILURE() << "saved without an error";
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(SaveLogFileTest, AReadOnlyFileIsNotReplaced) {
    const QString file = path("kept.dvx");
    writeWholeFile(file, "old");
    // Read-only for everyone. The save runs as an ordinary user, for whom these permissions apply.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    allowOthersIn(dir_.path());
    if (!ordinaryUserCanEnter(dir_.path()))
        GTEST_SKIP() << "cannot run as an ordinary user in " << dir_.path().toStdString();
    // The block runs in a child process, so changing user leaves the test process as it was. It
    // exits 0 only on "File access denied", 1 on any other error and 2 when the save succeeds.
    EXPECT_EXIT(
        {
            becomeOrdinaryUser();
            try {
                SaveLogFile({}, kSavedAt, RegionalSettings::british(), file);
            } catch (const Error& error) {
                std::_Exit(error.text() == QStringLiteral("File access denied") ? 0 : 1);
            }
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent checks that the file still holds "old".
    EXPECT_EQ(readWholeFile(file), "old");
}

// A whole save replaces the file only with every record: stopped at its start or midway, or
// failing at a row, it leaves the earlier file as it was and no file of its own beside it.
TEST_F(SaveLogFileTest, AWholeSaveThatDoesNotRunToItsEndLeavesTheEarlierFile) {
    const SessionRow good = row("03/02/2025 14:05:09", "ok", "1min, 00sec", "£0.10");
    // Three full steps, so stopping at 2 * kLogSaveStep falls between steps.
    const SessionRows many(3 * kLogSaveStep, good);
    SessionRows failing = many;
    // The bad row sits 5 rows into the third step, after two full steps have been written.
    failing.insert(2 * kLogSaveStep + 5, row("yesterday", "", "1min, 00sec", "£0.10"));
    const struct {
        const char* name;
        SessionRows rows;
        qsizetype stopAt; // rows written when the save is told to stop; -1: never
        const char* error;
    } cases[] = {
        {"stopped before the first row", many, 0, nullptr},
        {"stopped midway", many, 2 * kLogSaveStep, nullptr},
        {"a row that cannot be read", failing, -1, "'yesterday' is not a valid date and time"},
    };
    const QString file = path("log.dvx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeWholeFile(file, "the log saved last week");
        try {
            const bool saved = SaveLogFileWhole(
                listed(c.rows), kSavedAt, RegionalSettings::british(), file,
                [&c](qsizetype written) { return c.stopAt < 0 || written < c.stopAt; });
            // false means the save stopped. An error case throws instead and never reaches this
            // line.
            EXPECT_FALSE(saved);
            // Reaching here in an error case fails, because c.error is then not null.
            EXPECT_EQ(c.error, nullptr) << "no error";
        } catch (const Error& error) {
            // In a case with no expected error, comparing with "no error" makes any throw fail and
            // show its text.
            EXPECT_EQ(error.text(), QString::fromUtf8(c.error ? c.error : "no error"));
        }
        EXPECT_EQ(readWholeFile(file), "the log saved last week");
        // Hidden files are listed too, so any file the save left beside log.dvx would show.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"log.dvx"});
    }
}

// Run to its end, a whole save writes what SaveLogFile writes, through a link to the file the
// link leads to.
TEST_F(SaveLogFileTest, AWholeSaveReplacesTheFileALinkLeadsTo) {
    const QString real = path("kept.dvx");
    const QString link = path("link.dvx");
    writeWholeFile(real, "old");
    // A symbolic link on this platform.
    ASSERT_TRUE(QFile::link(real, link));
    const SessionRows rows = {row("03/02/2025 14:05:09", "Evening mail", "12min, 05sec", "£0.42")};
    EXPECT_TRUE(
        SaveLogFileWhole(listed(rows), kSavedAt, RegionalSettings::british(), link, nullptr));
    EXPECT_EQ(readWholeFile(real),
              headerFixture(kSavedAt).bytes() +
                  sessionFixture(moment(2025, 2, 3, 14, 5, 9), "Evening mail", 725, 4200).bytes());
    // The link stays a link; its target took the new bytes.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // System entries are listed as well, so only the two expected names may remain.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"kept.dvx", "link.dvx"}));
}

} // namespace
