// Save Log runs in the background behind its progress window: a cancel, however it is given, or a
// failure leaves the chosen name as it was, and a save that runs to its end writes the whole log.
#include "../../store/logfile/log_fixture.h"
#include "../background_work/progress_window_probe.h"

#include "metering/session_list_model.h"
#include "support/fake_clock.h"
#include "support/fake_connection_state.h"
#include "support/fake_dialogs.h"
#include "support/fake_run_list.h"
#include "support/monitored_window.h"
#include "support/store_hive.h"
#include "ui/main_window/frm_main.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace dvx {
namespace {

using test::CancelBy;
using test::ProgressWindowProbe;

// Two rows whose bytes the end-to-end test rebuilds with the fixtures: 12min 05sec is 725 seconds
// and £1.25 is 12500, so £1,234.56 becomes 12345600 in the same units.
const SessionRows kSessions = {
    {"03/03/2026 09:15:00", "Automatic Connection", "12min, 05sec", "£1.25"},
    {"05/03/2026", "Long call at midnight", "60min, 00sec", "£1,234.56"},
};
// The log name shown before any save: a cancel or a failure must leave the label at this text.
const char kLogName[] = "Current Log - From 01/03/2026";
// Stands for a file already at the chosen path, which a cancelled or failed save must leave byte
// for byte.
const std::string kEarlierBytes = "the log saved last week";

class LogSaveInBackgroundTest : public ::testing::Test, protected test::WindowFakes {
protected:
    LogSaveInBackgroundTest()
        : window(test::WindowParts{clock, connection, fakes, RegionalSettings::british(), runList,
                                   hive}) {
        // The fake clock is fixed at 6 March 2026 10:20:30, the moment the header fixture expects
        // as the time of the save.
        clock.setLocal(QDateTime(QDate(2026, 3, 6), QTime(10, 20, 30)));
        window.buildControls();
        showRows(kSessions);
        window.lblLogname->setText(kLogName);
    }

    void showRows(const SessionRows& rows) {
        qobject_cast<SessionListModel*>(window.LVSessions->model())->setRows(rows);
    }
    QString path() const { return dir.filePath("calls.dvx"); }
    // Hidden and system entries are listed too, so any hidden file left in the folder counts as
    // well.
    QStringList filesInFolder() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Answers the save dialog with path(), queues the boxes expected after it, then clicks Save
    // Log.
    void save(std::initializer_list<BoxKind> boxesAfter = {}) {
        fakes.expect(BoxKind::saveFile, path());
        for (const BoxKind box : boxesAfter)
            fakes.expect(box);
        window.btnSaveLog->click();
    }

    test::MonitoredWindow window;
};

TEST_F(LogSaveInBackgroundTest, ACancelledSaveLeavesTheChosenNameAsItWas) {
    // Each of the three ways to cancel is tried with and without a file already at the path: six
    // runs in all.
    for (const bool earlierFile : {false, true}) {
        for (const CancelBy by : {CancelBy::button, CancelBy::escape, CancelBy::closing}) {
            SCOPED_TRACE(std::string(test::CancelName(by)) +
                         (earlierFile ? ", over an earlier file" : ", no earlier file"));
            // The path is removed first, so a file left by an earlier run does not count in this
            // one.
            QFile::remove(path());
            if (earlierFile)
                test::writeWholeFile(path(), kEarlierBytes);
            // Forgets the boxes of the run before, so shown() counts only this run's save dialog.
            fakes.clear();
            // The probe cancels the progress window as soon as it appears, in the way given by
            // `by`.
            ProgressWindowProbe probe(
                [by](WorkProgressWindow& window) { test::Cancel(window, by); });
            save();
            // One showing proves the save went through the progress window before it was
            // cancelled.
            EXPECT_EQ(probe.shown(), 1);
            if (earlierFile) {
                EXPECT_EQ(test::readWholeFile(path()), kEarlierBytes);
                EXPECT_EQ(filesInFolder(), QStringList{"calls.dvx"});
            } else {
                EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(", ").toStdString();
            }
            EXPECT_EQ(window.lblLogname->text(), kLogName);
            // Only the save dialog was shown: a cancel brings no error box.
            EXPECT_EQ(fakes.shown().size(), 1);
        }
    }
}

TEST_F(LogSaveInBackgroundTest, ASaveRunToItsEndReplacesTheEarlierFileWithTheWholeLog) {
    test::writeWholeFile(path(), kEarlierBytes);
    // Owner read and write plus group read, so the replacing file can be checked for these same
    // permissions.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QString progressName;
    // Captures the progress bar's accessible name while the window is up.
    ProgressWindowProbe probe([&progressName](WorkProgressWindow& window) {
        progressName = window.pbProgress->accessibleName();
    });
    save();
    // The header stamped with the clock's moment, then one record per row in list order: 725 and
    // 12500 match 12min 05sec and £1.25, and 3600 and 12345600 match 60min, 00sec and £1,234.56.
    const std::string expected =
        test::headerFixture(test::moment(2026, 3, 6, 10, 20, 30)).bytes() +
        test::sessionFixture(test::moment(2026, 3, 3, 9, 15), "Automatic Connection", 725, 12500)
            .bytes() +
        test::sessionFixture(test::moment(2026, 3, 5), "Long call at midnight", 3600, 12345600)
            .bytes();
    EXPECT_EQ(test::readWholeFile(path()), expected);
    EXPECT_EQ(filesInFolder(), QStringList{"calls.dvx"});
    // The new file is the user's as the one it replaced was.
    EXPECT_EQ(QFile::permissions(path()) & QFile::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // A save that runs to its end renames the log to the file's full path.
    EXPECT_EQ(window.lblLogname->text(), path());
    EXPECT_EQ(probe.shown(), 1);
    EXPECT_EQ(progressName, QStringLiteral("Saving the log..."));
}

// A row that cannot be read stops the save with its error; what was saved before stays whole.
TEST_F(LogSaveInBackgroundTest, AFailedSaveTellsWhyAndLeavesTheEarlierFileAsItWas) {
    test::writeWholeFile(path(), kEarlierBytes);
    // The second row's cost, "free", cannot be read as a number, so the save stops at that row.
    showRows({kSessions[0], {"04/03/2026 18:30:10", "Free call", "0min, 59sec", "free"}});
    save({BoxKind::applicationError});
    ASSERT_EQ(fakes.shown().size(), 2);
    EXPECT_TRUE(fakes.shown()[1].text.startsWith("'' is not a valid floating point value"))
        << fakes.shown()[1].text.toStdString();
    // The earlier file keeps its bytes and no partly written file is left beside it.
    EXPECT_EQ(test::readWholeFile(path()), kEarlierBytes);
    EXPECT_EQ(filesInFolder(), QStringList{"calls.dvx"});
    EXPECT_EQ(window.lblLogname->text(), kLogName);
}

} // namespace
} // namespace dvx
