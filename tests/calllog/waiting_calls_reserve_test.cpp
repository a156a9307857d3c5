// On a full disk the waiting calls still reach the disk: they go into the room kept for them,
// and outlive the program however it ends.
#include "calllog/waiting_calls_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

namespace dvx {
namespace {

// A small file system of the test's own, seen by this process only.
class SmallDisk {
public:
    SmallDisk() {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = QStringLiteral("cannot make a mount namespace of its own (needs root)");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    "size=512k,mode=0700") != 0) {
            why_ = QStringLiteral("cannot mount a small file system");
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }

    // Why there is no small disk; empty when there is.
    const QString& why() const { return why_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Writes to a file until the disk is full.
    void fill() const {
        QFile filler(filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::Append));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        EXPECT_NE(filler.error(), QFileDevice::NoError) << "the disk is full";
    }

private:
    QTemporaryDir dir_;
    QString why_;
    bool mounted_ = false;
};

WaitingCalls SomeCalls(int count) {
    WaitingCalls waiting;
    for (int i = 0; i < count; ++i) {
        waiting.calls.append({.session = {.start = 46082.5 + i,
                                          .stop = 46082.51 + i,
                                          .seconds = 864,
                                          .charge = Currency::fromRaw(5000),
                                          .connectionName = "Automatic Connection",
                                          .number = {},
                                          .priced = true},
                              .description = QStringLiteral("call %1").arg(i),
                              .recordKey = {}});
    }
    return waiting;
}

TEST(WaitingCallsReserve, CallsReachAFullDiskThroughTheRoomKeptForThem) {
    const SmallDisk disk;
    if (!disk.why().isEmpty())
        GTEST_SKIP() << disk.why().toStdString();
    const WaitingCallsFile file(disk.filePath(QStringLiteral("hive.db.waiting-calls")));
    file.keepReserve();
    ASSERT_TRUE(QFile::exists(file.reserve().path()));
    ASSERT_TRUE(file.write(SomeCalls(1)).ok());
    disk.fill();

    const WaitingCalls more = SomeCalls(40);
    const StoreResult written = file.write(more);
    EXPECT_TRUE(written.ok()) << written.reason().toStdString();
    EXPECT_EQ(file.read().waiting, more) << "on the disk, as a program that was killed finds it";
    EXPECT_EQ(
        QFileInfo(file.path())
            .dir()
            .entryList({QFileInfo(file.path()).fileName() + ".new*"}, QDir::Files | QDir::System),
        QStringList());

    // With the reserve used up and the disk full again the file stays as it was.
    disk.fill();
    const StoreResult refused = file.write(SomeCalls(41));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(file.read().waiting, more);

    // Once there is room again, room is kept again.
    ASSERT_TRUE(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    ASSERT_TRUE(file.write(SomeCalls(2)).ok());
    EXPECT_TRUE(QFile::exists(file.reserve().path()));
    EXPECT_EQ(QFile(file.reserve().path()).size(), WaitingCallsReserve::kBytes);
}

} // namespace
} // namespace dvx
