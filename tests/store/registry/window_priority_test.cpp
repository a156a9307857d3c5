// Background work on the hive, off the main thread, waits while the window asks it to pause.
#include "store/registry/hive.h"
#include "store/registry/hive_sharing.h"
#include "temp_hive.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

using namespace dvx;
using dvx::test::TempHiveTest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

const QString kKeys = QStringLiteral("Software\\Ostravane\\Dorvantix\\Sessions");

// Counts the keys over a connection of its own, as background work does, and says when it was
// done.
Clock::time_point CountedAt(const QString& file, HiveSharing& sharing) {
    Hive reader(file, Hive::ReadOnly{}, &sharing);
    qsizetype count = 0;
    EXPECT_TRUE(reader.countSubKeys(kKeys, count));
    EXPECT_EQ(count, 3000);
    return Clock::now();
}

class WindowPriorityTest : public TempHiveTest {};

// Enough keys that counting them takes SQLite many steps: it looks whether to pause between them.
TEST_F(WindowPriorityTest, OnlyConnectionsOffTheMainThreadPauseForTheMomentAskedFor) {
    char name[] = "window_priority_test";
    char* arguments[] = {name, nullptr};
    int count = 1;
    const QCoreApplication application(count, arguments);
    {
        Hive::Transaction keys(hive());
        for (int key = 0; key < 3000; ++key)
            ASSERT_TRUE(hive().ensureKey(kKeys + QStringLiteral("\\%1").arg(key)));
        ASSERT_TRUE(keys.commit());
    }

    HiveSharing sharing;
    const Clock::time_point asked = Clock::now();
    sharing.window.pauseBackgroundFor(300ms);
    Clock::time_point countedInBackground;
    std::thread([&] { countedInBackground = CountedAt(hivePath(), sharing); }).join();
    EXPECT_GE(countedInBackground - asked, 300ms) << "background work waits out the moment";

    const Clock::time_point askedAgain = Clock::now();
    sharing.window.pauseBackgroundFor(1s);
    EXPECT_LT(CountedAt(hivePath(), sharing) - askedAgain, 1s) << "the main thread never waits";
}

} // namespace
