// The call monitor without any window: a call goes from the modem link through the meter and the
// call log into the hive and the session list, and the monitor says so through its signals.
#include "monitor/call_monitor.h"

#include "metering/session_list_model.h"
#include "support/fake_clock.h"
#include "support/fake_connection_state.h"
#include "support/store_hive.h"
#include "support/test_tariff.h"

#include <QDateTime>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace dvx {
namespace {

class CallMonitorTest : public ::testing::Test {
protected:
    CallMonitorTest() {
        qputenv("TZ", "UTC");
        // Tuesday 3 March 2026, 12:00: peak time.
        clock.setLocal(QDateTime(QDate(2026, 3, 3), QTime(12, 0)));
        startProgram();
    }

    // The program starts (again) over the same hive: a new monitor, watching.
    void startProgram() {
        monitor.reset();
        monitor = std::make_unique<CallMonitor>(MonitorServices{
            clock, connection, RegionalSettings::british(), hive.settingsStore, hive.sessionLog});
        monitor->start();
        // 3.5p a minute at peak times, which the clock starts in, and at least 5p a call.
        monitor->meter().setTariff(test::RecordingTariff());
        monitor->meter().setMonitoring(true);
    }

    void tick() {
        monitor->tick(AlarmWindowState::notMade);
        monitor->settleTick();
    }

    // The modem link comes up, stays up for `seconds` (the ticks look every second) and goes.
    void call(int seconds) {
        connection.modemLink(true, clock.read());
        tick();
        for (int second = 0; second < seconds; ++second) {
            clock.advanceSeconds(1);
            if (second + 1 < seconds)
                tick();
        }
        connection.modemLink(false, clock.read());
        tick();
    }

    QStringList recordNames() const {
        return hive.keyExists(kSessions) ? hive.subKeys(kSessions) : QStringList();
    }
    QString stored(const QString& record, const char* name) const {
        const std::optional<RegValue> value = hive.value(kSessions + "\\" + record, name);
        return !value                                 ? QStringLiteral("(none)")
               : value->type == RegValue::Type::dword ? QString::number(value->dword)
                                                      : value->text;
    }

    inline static const QString kSessions =
        QStringLiteral("Software\\Ostravane\\Dorvantix\\Sessions");
    test::StoreHive hive;
    FakeClock clock;
    FakeConnectionState connection;
    std::unique_ptr<CallMonitor> monitor;
};

// Ten minutes at 3.5p a minute are 35p; the link's own ten minutes are the call's time.
TEST_F(CallMonitorTest, ACallGoesFromTheLinkToTheHiveTheTotalsAndTheList) {
    QSignalSpy ended(monitor.get(), &CallMonitor::sessionEnded);
    QSignalSpy closed(monitor.get(), &CallMonitor::sessionClosed);
    QSignalSpy totals(monitor.get(), &CallMonitor::totalsChanged);
    monitor->setDescriptions(QStringLiteral("Internet"), false);

    call(600);

    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(closed.count(), 1);
    ASSERT_EQ(recordNames().size(), 1);
    const QString record = recordNames().first();
    EXPECT_EQ(stored(record, "CallTime"), "600");
    EXPECT_EQ(stored(record, "CallCharges"), "£0.35");
    EXPECT_EQ(stored(record, "SessionStart"), "03/03/2026 12:00:00");
    EXPECT_EQ(stored(record, "SessionStop"), "03/03/2026 12:10:00");
    EXPECT_EQ(stored(record, "Description"), "Internet");
    ASSERT_EQ(totals.count(), 1);
    EXPECT_EQ(totals.first().at(0).toInt(), 600);
    EXPECT_EQ(hive.value(QStringLiteral("Software\\Ostravane\\Dorvantix"),
                         QStringLiteral("TotalCallCharges"))
                  ->text,
              "£0.35");
    ASSERT_EQ(monitor->sessionList().rowCount(), 1);
    EXPECT_EQ(monitor->sessionList().rowTexts(0).cost, "£0.35");
    EXPECT_EQ(monitor->sessionList().rowTexts(0).description, "Internet");
}

// The user's answer replaces the proposed description; no answer keeps it; a user who does not
// want to be asked is not.
TEST_F(CallMonitorTest, TheDescriptionIsAskedOnlyWhenTheUserWantsIt) {
    struct Case {
        bool askUser;
        std::optional<QString> answer;
        QString stored;
        int questions;
    };
    const Case cases[] = {
        {true, QStringLiteral("Work call"), QStringLiteral("Work call"), 1},
        {true, std::nullopt, QStringLiteral("Internet"), 1},
        {false, QStringLiteral("Work call"), QStringLiteral("Internet"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + (c.askUser ? " asked" : " not asked"));
        int questions = 0;
        QString proposed;
        monitor->setDescriptions(QStringLiteral("Internet"), c.askUser);
        monitor->setDescriptionQuestion([&](const QString& offered) {
            ++questions;
            proposed = offered;
            return c.answer;
        });
        const qsizetype before = recordNames().size();
        call(30);
        ASSERT_EQ(recordNames().size(), before + 1);
        EXPECT_EQ(questions, c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(proposed, "Internet");
        }
        EXPECT_EQ(stored(recordNames().last(), "Description"), c.stored);
        EXPECT_EQ(stored(recordNames().last(), "CallCharges"), "£0.05") << "the minimum charge";
        clock.advanceSeconds(60);
    }
}

// A program that ended during a call (a crash, a kill) left it in the hive as last kept, every
// ten seconds: 25 seconds into the call it was kept at 20. The next start records it once.
TEST_F(CallMonitorTest, ACallLeftByAProgramThatDiedIsRecordedOnceAtTheNextStart) {
    connection.modemLink(true, clock.read());
    tick();
    for (int second = 0; second < 25; ++second) {
        clock.advanceSeconds(1);
        tick();
    }
    ASSERT_TRUE(recordNames().isEmpty());

    startProgram();
    const std::optional<DateTime> start = monitor->recordLeftoverCall();
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(recordNames().size(), 1);
    EXPECT_EQ(stored(recordNames().first(), "CallTime"), "20");
    EXPECT_EQ(stored(recordNames().first(), "SessionStart"), "03/03/2026 12:00:00");
    EXPECT_FALSE(monitor->recordLeftoverCall().has_value());
    startProgram();
    EXPECT_FALSE(monitor->recordLeftoverCall().has_value());
    EXPECT_EQ(recordNames().size(), 1);
}

// Exit during a call records it up to that moment, without asking for a description.
TEST_F(CallMonitorTest, TheEndOfTheProgramRecordsTheCallWithoutAQuestion) {
    int questions = 0;
    monitor->setDescriptions(QStringLiteral("Internet"), true);
    monitor->setDescriptionQuestion([&](const QString&) {
        ++questions;
        return std::optional<QString>(QStringLiteral("asked"));
    });
    connection.modemLink(true, clock.read());
    tick();
    clock.advanceSeconds(90);
    monitor->endCallOnTermination();

    EXPECT_EQ(questions, 0);
    ASSERT_EQ(recordNames().size(), 1);
    EXPECT_EQ(stored(recordNames().first(), "CallTime"), "90");
    EXPECT_EQ(stored(recordNames().first(), "Description"), "Internet");
    EXPECT_FALSE(monitor->meter().charging());
}

} // namespace
} // namespace dvx
