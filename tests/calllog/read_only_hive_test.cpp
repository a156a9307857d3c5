// A hive that can only be read (a read-only mount, a backup restored without write rights) keeps
// the finished calls waiting; made writable while the program runs, it takes them within a few
// ticks, each once.
#include "call_log_fixture.h"

#include <QFile>
#include <sched.h>
#include <sys/mount.h>

namespace dvx::test {
namespace {

// The hive's folder made read-only for this process alone, and writable again on request.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(QFile::encodeName(folder)) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = QStringLiteral("cannot make a mount namespace of its own (needs root)");
            return;
        }
        if (::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            !remount(MS_RDONLY)) {
            why_ = QStringLiteral("cannot mount the hive's folder read-only");
            return;
        }
        mounted_ = true;
    }
    ~ReadOnlyFolder() {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }

    const QString& why() const { return why_; }
    bool makeWritable() { return remount(0); }

private:
    bool remount(unsigned long flags) {
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_BIND | flags,
                       nullptr) == 0;
    }

    QByteArray folder_;
    QString why_;
    bool mounted_ = false;
};

TEST_F(CallLogTest, CallsWaitingForAReadOnlyHiveLandOnceItCanBeWritten) {
    hive.seed(ProductSeed(QStringLiteral("\"FirstRun\"=dword:00000001\n")));
    hive.hive().close();
    ReadOnlyFolder folder(hive.folder());
    if (!folder.why().isEmpty())
        GTEST_SKIP() << folder.why().toStdString();
    log->storeReadOnly();
    record(60);
    record(90);
    ticks(6);
    EXPECT_EQ(recordNames(), QStringList());
    EXPECT_EQ(log->news().unsaved, 2);
    EXPECT_FALSE(QFile::exists(hive.hive().file() + QStringLiteral("-wal")));

    ASSERT_TRUE(folder.makeWritable());
    ticks(6);
    EXPECT_EQ(recordNames(), (QStringList{"0", "1"}));
    EXPECT_EQ(storedRecord(QStringLiteral("1")).callTime, 90);
    ticks(12);
    EXPECT_EQ(recordNames().size(), 2) << "each call lands once";
    EXPECT_EQ(log->news().unsaved, 0);
    expectTotalsAreTheRecords();
}

} // namespace
} // namespace dvx::test
