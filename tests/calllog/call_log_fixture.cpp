/*
 * Builds each call-log test around a test hive, meter, session list, regional settings and a test
 * clock. The constructor pins the time zone, gives the meter the recording tariff and calls
 * restart. restart creates a started CallLog whose waiting-calls file sits beside the hive, then
 * loads the stored totals into it. Helpers hold the hive busy, swap its file for junk and back,
 * record calls at peak charge, and tick until something changes. expectTotalsAreTheRecords checks
 * that the stored totals equal the sum of every record.
 */
#include "call_log_fixture.h"

#include "metering/money_text.h"
#include "metering/tariff.h"
#include "store/settings/store_keys.h"
#include "support/test_tariff.h"

#include <QFile>
#include <chrono>

namespace dvx::test {

HiveHolder::HiveHolder(const QString& file) : hive_(file) {
    holding_.emplace(hive_);
    EXPECT_TRUE(hive_.writeValue(QStringLiteral("Software\\Other"), QStringLiteral("x"),
                                 RegValue::ofDword(1)));
}

Tariff CallLogTest::TestTariff() {
    return RecordingTariff();
}

// The tests expect a 60 s call to cost raw 500 (£0.05), a 600 s call 3500 and a 150 s call £0.09.
Currency PeakCharge(std::int32_t seconds) {
    return SessionCharge(seconds, Currency::fromRaw(350), Currency::fromRaw(500));
}

CallLogTest::CallLogTest() {
    // UTC keeps the stored start and stop texts the same on every machine.
    qputenv("TZ", "UTC");
    hive.hive().setBusyWait(std::chrono::milliseconds(20));
    meter.setTariff(TestTariff());
    restart();
}

void CallLogTest::restart() {
    // Resetting first destroys the old log before the new one is built, so the two never exist at
    // once.
    log.reset();
    log = std::make_unique<CallLog>(
        meter, hive.sessionLog, list, regional,
        WaitingCallsFile(WaitingCallsFile::besideHive(hive.hive().file())));
    log->start();
    reloadTotals();
}

void CallLogTest::holdHive() {
    // The second handle on the same file keeps the hive held until releaseHive, which is how the
    // tests get busy refusals.
    holder_ = std::make_unique<HiveHolder>(hive.hive().file());
}

void CallLogTest::releaseHive() {
    holder_.reset();
}

void CallLogTest::breakHive() {
    hive.seed(ProductSeed(QStringLiteral("\"FirstRun\"=dword:00000001\n")));
    const QString file = hive.hive().file();
    // The real file is set aside under ".aside" for mendHive to put back, and junk takes its name.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".aside")));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("not a hive\n").repeated(100));
}

void CallLogTest::mendHive() {
    const QString file = hive.hive().file();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".aside"), file));
}

// Trace: a 60 s call from 12:00:00 stops at 12:01:00, and the extra minute makes the next call
// start at 12:02:00.
FinishedSession CallLogTest::endCall(std::int32_t seconds) {
    FinishedSession call;
    call.start = clock.now();
    clock.advanceSeconds(seconds);
    call.stop = clock.now();
    call.seconds = seconds;
    call.charge = PeakCharge(seconds);
    call.connectionName = kAutomaticConnection;
    clock.advanceSeconds(60);
    return call;
}

CallLog::Ticket CallLogTest::record(std::int32_t seconds, const QString& description) {
    return log->record(endCall(seconds), description);
}

// Stops at the first report that brings a new problem or a usable store again; with count 0 it
// returns an empty report.
CallLogReport CallLogTest::ticks(int count) {
    CallLogReport report;
    for (int i = 0; i < count; ++i) {
        report = log->tick();
        if (report.newProblem || report.storeUsableAgain)
            return report;
    }
    return report;
}

// The log's own totals are the starting values for the reads, and the result is handed back to the
// log.
void CallLogTest::reloadTotals() {
    const SettingsStore product = hive.settingsStore.product(regional);
    std::int32_t seconds = log->storedSeconds();
    Currency charges = log->storedCharges();
    product.readInteger(QStringLiteral("TotalCallTime"), seconds);
    product.readMoney(QStringLiteral("TotalCallCharges"), charges);
    log->setStoredTotals(seconds, charges);
}

QStringList CallLogTest::recordNames() const {
    return hive.sessionLog.SessionRecordNames();
}

SessionRecord CallLogTest::storedRecord(const QString& name) const {
    return hive.sessionLog.ReadSessionRecord(name);
}

// A missing stored value counts as 0, so an empty log must also have no records.
void CallLogTest::expectTotalsAreTheRecords() const {
    std::int32_t seconds = 0;
    Currency charges;
    for (const SessionRecord& record : hive.sessionLog.ReadSessionRecords()) {
        seconds += record.callTime;
        charges += ParseMoneyText(record.callCharges, regional);
    }
    const std::optional<RegValue> storedSeconds =
        hive.value(kProductKey, QStringLiteral("TotalCallTime"));
    const std::optional<RegValue> storedCharges =
        hive.value(kProductKey, QStringLiteral("TotalCallCharges"));
    EXPECT_EQ(storedSeconds.value_or(RegValue::ofDword(0)).dword, seconds);
    EXPECT_EQ(ParseMoneyText(storedCharges ? storedCharges->text : QStringLiteral("0"), regional),
              charges);
    EXPECT_EQ(log->unsaved(), 0) << "calls still wait";
    EXPECT_EQ(meter.totalSeconds(), seconds);
}

} // namespace dvx::test
