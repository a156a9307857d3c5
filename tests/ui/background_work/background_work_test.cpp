// Long work done in the background: the window's thread goes on while it runs, a cancel stops it at
// once however the user gives it, an error comes back to the window's thread, and the progress can
// be read by eye and by a screen reader.
#include "progress_window_probe.h"

#include "ui/background_work/background_work.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace dvx {
namespace {

using test::CancelBy;
using test::ProgressWindowProbe;

// A safety net only: work that is never told to stop gives up after this, and the test fails.
constexpr int kNeverMs = 20000;

class BackgroundWorkTest : public ::testing::Test {
protected:
    BackgroundWorkTest() { owner_.show(); }
    QWidget owner_;
};

// The window the work is done for takes no input meanwhile, but closing it cancels the work at
// once, and it closes as soon as the work has stopped.
TEST_F(BackgroundWorkTest, ClosingTheOwnerCancelsTheWorkAndThenClosesIt) {
    bool stoppedByCancel = false;
    bool ownerTookInput = true;
    ProgressWindowProbe probe([this, &ownerTookInput](WorkProgressWindow&) {
        ownerTookInput = owner_.isEnabled();
        owner_.close();
        EXPECT_TRUE(owner_.isVisible()) << "closed while the work runs";
    });
    const BackgroundOutcome outcome =
        RunInBackground(&owner_, "Dorvantix", "Working...", [&stoppedByCancel](WorkSteps& steps) {
            const QDeadlineTimer never(kNeverMs);
            while (!never.hasExpired()) {
                if (!steps.reached(0)) {
                    stoppedByCancel = true;
                    return;
                }
                QThread::msleep(1);
            }
        });
    EXPECT_EQ(outcome, BackgroundOutcome::cancelled);
    EXPECT_TRUE(stoppedByCancel);
    EXPECT_FALSE(ownerTookInput);
    EXPECT_TRUE(owner_.isEnabled());
    QCoreApplication::processEvents();
    EXPECT_FALSE(owner_.isVisible());
}

TEST_F(BackgroundWorkTest, EveryWayOfCancellingStopsTheWorkAtOnce) {
    for (const CancelBy by : {CancelBy::button, CancelBy::escape, CancelBy::closing}) {
        SCOPED_TRACE(test::CancelName(by));
        bool stoppedByCancel = false;
        WorkProgressWindow* progress = nullptr;
        ProgressWindowProbe probe([by, &progress](WorkProgressWindow& window) {
            progress = &window;
            test::Cancel(window, by);
        });
        const BackgroundOutcome outcome = RunInBackground(
            &owner_, "Dorvantix", "Working...", [&stoppedByCancel](WorkSteps& steps) {
                const QDeadlineTimer never(kNeverMs);
                for (qint64 done = 0; !never.hasExpired(); ++done) {
                    if (!steps.reached(done)) {
                        stoppedByCancel = true;
                        return;
                    }
                    QThread::msleep(1);
                }
            });
        EXPECT_EQ(outcome, BackgroundOutcome::cancelled);
        EXPECT_TRUE(stoppedByCancel);
        EXPECT_EQ(probe.shown(), 1);
    }
}

// The work waits for the window's thread to run an event: a window held by the work would
// never run it.
TEST_F(BackgroundWorkTest, TheWindowsThreadAnswersWhileTheWorkRuns) {
    std::atomic<bool> answered{false};
    bool sawAnswer = false;
    QTimer::singleShot(0, &owner_, [&answered] { answered = true; });
    const BackgroundOutcome outcome =
        RunInBackground(&owner_, "Dorvantix", "Working...", [&](WorkSteps& steps) {
            const QDeadlineTimer never(kNeverMs);
            while (!answered && !never.hasExpired() && steps.reached(0))
                QThread::msleep(1);
            sawAnswer = answered;
        });
    EXPECT_EQ(outcome, BackgroundOutcome::done);
    EXPECT_TRUE(sawAnswer);
    EXPECT_TRUE(QApplication::overrideCursor() == nullptr);
}

TEST_F(BackgroundWorkTest, AnErrorOfTheWorkIsThrownOnTheWindowsThread) {
    const Qt::HANDLE windowsThread = QThread::currentThreadId();
    Qt::HANDLE workThread = nullptr;
    try {
        RunInBackground(&owner_, "Dorvantix", "Working...", [&workThread](WorkSteps&) {
            workThread = QThread::currentThreadId();
            throw std::runtime_error("Disk full");
        });
        ADD_FAILURE() << "no error came back";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    EXPECT_NE(workThread, windowsThread);
    EXPECT_NE(workThread, nullptr);
}

TEST_F(BackgroundWorkTest, AScreenReaderNamesTheProgressAndReadsHowFarItGot) {
    WorkProgressWindow window(&owner_, "Dorvantix", "Saving the log...");
    window.show();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.pbProgress);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Saving the log..."));
    QAccessibleInterface* cancel = QAccessible::queryAccessibleInterface(window.btnCancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(QAccessible::Name), QStringLiteral("Cancel"));
    EXPECT_EQ(window.lblDoing->text(), QStringLiteral("Saving the log..."));

    const struct {
        qint64 done, total;
        int maximum, value;
        const char* description;
    } cases[] = {
        // 1000 steps in the bar, whatever the work counts in.
        {250, 1000, 1000, 250, "250 of 1000"},
        {1, 3, 1000, 333, "1 of 3"},
        {3000000, 3000000, 1000, 1000, "3000000 of 3000000"},
        // More than the total counts as all of it.
        {12, 10, 1000, 1000, "10 of 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        window.showProgress(c.done, c.total);
        EXPECT_EQ(window.pbProgress->maximum(), c.maximum);
        EXPECT_EQ(window.pbProgress->value(), c.value);
        ASSERT_NE(bar->valueInterface(), nullptr);
        EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), c.value);
        EXPECT_EQ(bar->text(QAccessible::Description), QString::fromLatin1(c.description));
    }
    // Work that has not said how much there is shows a busy bar.
    window.showProgress(5, 0);
    EXPECT_EQ(window.pbProgress->maximum(), 0);
}

} // namespace
} // namespace dvx
