// A hive file that is damaged or may not be written: every call fails silently, nothing
// crashes, and the file is never changed.
#include "store/registry/hive.h"
#include "store/registry/hive_sharing.h"
#include "store/registry/regutils.h"
#include "support/child_process.h"
#include "temp_hive.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace dvx;
using dvx::test::FileBytes;
using dvx::test::TempHiveTest;
using dvx::test::WriteFileBytes;

namespace {

// The key under which the healthy hive stores "Text" and "Number"; every test reads these two
// values back from it.
const QString kKey = QStringLiteral("Software\\Ostravane\\Dorvantix");
// Parent of the thousand session subkeys. Listing it on a readable hive must give 1000 names.
const QString kSessions = kKey + QStringLiteral("\\Sessions");
// Used as both user and group id when the child gives up root. It is also made the owner of the
// temporary folder and file, so that the unprivileged child may still write the folder and chmod
// the file.
constexpr uid_t kNobody = 65534;

// A hive of a few hundred records, so that its file spans many pages.
QByteArray HealthyHiveBytes(const QString& path) {
    {
        // Scoped in an inner block so that this connection is gone before the file's bytes are
        // taken below.
        Hive hive(path);
        // One transaction holds all 1002 writes, and it is committed once they are done.
        Hive::Transaction transaction(hive);
        // A thousand subkeys, each with a string, make the file larger than eight 4096-byte pages,
        // as the first test asserts.
        for (int i = 0; i < 1000; ++i) {
            EXPECT_TRUE(hive.writeValue(
                kSessions + QStringLiteral("\\%1").arg(i), QStringLiteral("Description"),
                RegValue::ofString(QStringLiteral("Session number %1").arg(i))));
        }
        // A string of digits, so that reading it as an integer meets a value of the wrong type
        // rather than a missing one.
        EXPECT_TRUE(hive.writeValue(kKey, QStringLiteral("Text"),
                                    RegValue::ofString(QStringLiteral("12"))));
        // 42 is the number the read-only tests expect to read back unchanged.
        EXPECT_TRUE(hive.writeValue(kKey, QStringLiteral("Number"), RegValue::ofDword(42)));
        EXPECT_TRUE(transaction.commit());
    }
    // Returns the bytes so that callers can write copies or truncations of them under another
    // name.
    return FileBytes(path);
}

// Calls every registry function; each must fail and leave its variable as it was.
void ExpectEveryCallFails(const Registry& registry) {
    // Sentinel outputs. After every call below they show whether a failing call touched its
    // variable.
    std::int32_t number = 99;
    QString text = QStringLiteral("unchanged");
    QStringList names{QStringLiteral("left over")};
    // Registry calls return true when they fail; the read-only tests expect false where a call
    // succeeds. So each EXPECT_TRUE here asserts a failure.
    EXPECT_TRUE(registry.ReadRegInteger(kKey, QStringLiteral("Number"), number, true));
    EXPECT_TRUE(registry.ReadRegInteger(kKey, QStringLiteral("Text"), number, true));
    EXPECT_TRUE(registry.ReadRegString(kKey, QStringLiteral("Missing"), text, true));
    // A damaged hive leaves both outputs as they were: 99 and "unchanged". A read-only hive, by
    // contrast, sets a wrong-typed integer to 0.
    EXPECT_EQ(number, 99);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    EXPECT_TRUE(registry.WriteRegInteger(kKey, QStringLiteral("Number"), 1));
    // The key does not exist, so creating it would have to write the damaged file.
    EXPECT_TRUE(
        registry.WriteRegString(QStringLiteral("Software\\New"), QStringLiteral("v"), text));
    EXPECT_TRUE(registry.ListRegSubKeys(kSessions, names));
    // Unlike the number and the text, the failing listing clears its list: "left over" is gone.
    EXPECT_TRUE(names.isEmpty());
    // The deletes and the EnsureRegKey below would all have to write. The caller's byte comparison
    // proves that none of them reached the file.
    EXPECT_TRUE(registry.DeleteRegKey(kSessions));
    EXPECT_TRUE(registry.DeleteRegValue(kKey, QStringLiteral("Number")));
    EXPECT_TRUE(registry.EnsureRegKey(QStringLiteral("Software\\New")));
}

// Fixture from temp_hive.h, giving hivePath, filePath, useHive, registry, hive and the temporary
// folder dir_.
class DamagedHive : public TempHiveTest {};

TEST_F(DamagedHive, EveryCallFailsAndTheFileStaysAsItWas) {
    // Built under another name so that hive.db can be overwritten for each case; the folder
    // listing below expects exactly these two files.
    const QByteArray healthy = HealthyHiveBytes(filePath(QStringLiteral("healthy.db")));
    // More than eight pages, so that truncating to half differs from truncating to the first page,
    // and the scribbled middle spans whole pages.
    ASSERT_GT(healthy.size(), 8 * 4096);
    QByteArray scribbled = healthy;
    // Overwrites the middle half while keeping the first page. For a 40960-byte file, bytes 10240
    // through 30719 become 0xab.
    scribbled.replace(healthy.size() / 4, healthy.size() / 2,
                      QByteArray(healthy.size() / 2, '\xab'));
    // Each entry is content the hive cannot use. The second is only the first 15 bytes of a SQLite
    // file's 100-byte header.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text file", QByteArray("[Settings]\nPeak=42\n").repeated(40)},
        {"shorter than a database header", QByteArray("SQLite format 3")},
        {"truncated to half", healthy.left(healthy.size() / 2)},
        {"truncated to its first page", healthy.left(4096)},
        {"pages overwritten", scribbled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites hive.db and reopens it, so nothing from the previous case carries
        // over.
        ASSERT_TRUE(WriteFileBytes(hivePath(), c.bytes));
        useHive(hivePath());
        ExpectEveryCallFails(registry());
        // Byte for byte the same: no call repaired, truncated or rewrote the damaged file.
        EXPECT_EQ(FileBytes(hivePath()), c.bytes);
        // No side file, such as a -wal, -shm or journal file, was left beside the hive.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files),
                  QStringList({QStringLiteral("healthy.db"), QStringLiteral("hive.db")}));
    }
}

// Runs body in this process, or, when the process is root (whom file permissions do not stop),
// in a child process that has given root up. Returns false when that was not possible.
bool RunWithoutRoot(const std::function<void()>& body) {
    // An ordinary user is already stopped by permissions, so the body runs in place and its
    // expectations count directly.
    if (geteuid() != 0) {
        body();
        return true;
    }
    const auto giveUpRoot = [] {
        // The order matters. Supplementary groups and the gid must be dropped while still root,
        // because after setuid the process may no longer change them.
        return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
    };
    // The body runs only once giveUpRoot has succeeded in the child; the result tells the caller
    // whether that happened.
    return test::RunInChildProcess(giveUpRoot, body, "in the unprivileged process");
}

TEST_F(DamagedHive, AReadOnlyHiveIsReadButNeverWritten) {
    const QByteArray healthy = HealthyHiveBytes(hivePath());
    // Read for everyone, write for no one.
    ASSERT_EQ(chmod(QFile::encodeName(hivePath()).constData(), 0444), 0);
    // The folder stays writable, as the user's data folder is.
    const QByteArray folder = QFile::encodeName(dir_.path());
    // 0755 lets only the owner write the folder, so the unprivileged child must be the owner.
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    // When the test runs as root the folder is root's. Handing it to kNobody keeps it writable for
    // the child.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.constData(), kNobody, kNobody), 0);
    }
    // A SQLite connection opened before fork must not be used in the child, so the parent points
    // at a file it never opens.
    useHive(filePath(QStringLiteral("unused.db"))); // no connection crosses the fork
    const bool ran = RunWithoutRoot([&] {
        useHive(hivePath());
        std::int32_t number = 0;
        QString text;
        QStringList names;
        // false means success. The values are those HealthyHiveBytes wrote: 42, "12" and 1000
        // subkeys.
        EXPECT_FALSE(registry().ReadRegInteger(kKey, QStringLiteral("Number"), number, true));
        EXPECT_EQ(number, 42);
        EXPECT_FALSE(registry().ReadRegString(kKey, QStringLiteral("Text"), text, true));
        EXPECT_EQ(text, QStringLiteral("12"));
        EXPECT_FALSE(registry().ListRegSubKeys(kSessions, names));
        EXPECT_EQ(names.size(), 1000);
        // Nothing needs writing for a key that exists, so this call succeeds on a read-only file.
        EXPECT_FALSE(registry().EnsureRegKey(kSessions)) << "an existing key opens";
        // Replacing a value of the wrong type, creating a missing one: the variable becomes 0
        // as always, but the write fails.
        EXPECT_TRUE(registry().ReadRegInteger(kKey, QStringLiteral("Text"), number, false));
        // The earlier 42 is replaced by 0 even though the write failed.
        EXPECT_EQ(number, 0);
        EXPECT_TRUE(registry().ReadRegString(kKey, QStringLiteral("Missing"), text, true));
        // The text read before is cleared as well.
        EXPECT_EQ(text, QString());
        // Every write, create and delete fails on the read-only file.
        EXPECT_TRUE(registry().WriteRegInteger(kKey, QStringLiteral("Number"), 1));
        EXPECT_TRUE(registry().EnsureRegKey(QStringLiteral("Software\\New")));
        EXPECT_TRUE(registry().DeleteRegKey(kSessions));
        EXPECT_TRUE(registry().DeleteRegValue(kKey, QStringLiteral("Number")));
        // Leaves the child pointing at the unused file again, as the parent was when it forked.
        useHive(filePath(QStringLiteral("unused.db")));
    });
    // Write permission is restored before any skip, so the test never leaves a read-only file
    // behind.
    chmod(QFile::encodeName(hivePath()).constData(), 0644);
    if (!ran) {
        // Root writes the file anyway, so running the body as root would prove nothing.
        GTEST_SKIP() << "cannot give up root here, and root writes a read-only file anyway";
    }
    // The file holds exactly what was written before; none of the child's writes reached it.
    EXPECT_EQ(FileBytes(hivePath()), healthy);
}

// A file that may only be read gets nothing made beside it (the log files would take its mode
// and keep it from being written for good), and it is written as soon as it may be.
TEST_F(DamagedHive, AReadOnlyHiveLeavesNothingBesideItAndIsWrittenOnceItMayBe) {
    // The bytes are not needed; the call only creates hive.db.
    HealthyHiveBytes(hivePath());
    const QByteArray file = QFile::encodeName(hivePath());
    ASSERT_EQ(chmod(file.constData(), 0444), 0);
    const QByteArray folder = QFile::encodeName(dir_.path());
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.constData(), kNobody, kNobody), 0);
        // The file is handed over too, because the child must chmod it later, and only its owner
        // or root may.
        ASSERT_EQ(chown(file.constData(), kNobody, kNobody), 0);
    }
    useHive(filePath(QStringLiteral("unused.db")));
    const bool ran = RunWithoutRoot([&] {
        useHive(hivePath());
        std::int32_t number = 0;
        // With 0444 the read succeeds and finds 42.
        EXPECT_FALSE(registry().ReadRegInteger(kKey, QStringLiteral("Number"), number, false));
        EXPECT_EQ(number, 42);
        // The lambda's own result is ignored. Only the batch's result is checked: it is refused
        // for permission, not because another holder has the file busy.
        const StoreResult refused =
            registry().WriteRegTogether([&] { registry().WriteRegInteger(kKey, "Number", 43); });
        EXPECT_FALSE(refused.ok());
        EXPECT_FALSE(refused.busy());
        // hive.db?* matches any name longer than hive.db that begins with it, such as -wal, -shm
        // or -journal; none may exist.
        EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("hive.db?*")}, QDir::Files),
                  QStringList());
        // Write permission comes back while the same connection stays open.
        ASSERT_EQ(chmod(file.constData(), 0644), 0);
        // Without reopening, the same connection now writes: 42 becomes 43.
        EXPECT_FALSE(registry().WriteRegInteger(kKey, QStringLiteral("Number"), 43));
        EXPECT_FALSE(registry().ReadRegInteger(kKey, QStringLiteral("Number"), number, false));
        EXPECT_EQ(number, 43);
        useHive(filePath(QStringLiteral("unused.db")));
    });
    // Restored in the parent too, for the case where the child never ran.
    chmod(file.constData(), 0644);
    if (!ran) {
        GTEST_SKIP() << "cannot give up root here, and root writes a read-only file anyway";
    }
}

using State = HiveHealth::State;

// Every kind of file in the hive's place that can be told apart without giving up root.
TEST_F(DamagedHive, HealthTellsAFirstRunFromAFileThatCannotBeUsed) {
    // Kept under another name, so that each case can rebuild hive.db from it.
    const QByteArray healthy = HealthyHiveBytes(filePath(QStringLiteral("healthy.db")));
    const struct {
        const char* what;
        std::function<void()> prepare;
        State state;
        const char* reason;
    } cases[] = {
        {"no file yet", [] {}, State::noFileYet, ""},
        {"no file nor folder yet", [] {}, State::noFileYet, ""},
        {"a healthy hive", [&] { WriteFileBytes(hivePath(), healthy); }, State::ready, ""},
        {"random bytes",
         [&] { WriteFileBytes(hivePath(), QByteArray("\x13\x9c\xfe random").repeated(500)); },
         State::unusable, "is not a hive: it is not a database"},
        {"a truncated hive", [&] { WriteFileBytes(hivePath(), healthy.left(healthy.size() / 2)); },
         State::unusable, "truncated"},
        {"another program's database",
         [&] {
             // Leaves a valid SQLite database that holds only a table of its own.
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(hivePath()).constData(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(text)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         State::unusable, "a database of another program"},
        {"a folder", [&] { QDir().mkpath(hivePath()); }, State::unusable, "is not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both removals are needed because the previous case may have left a folder or a file at
        // the hive's path.
        QDir(hivePath()).removeRecursively();
        QFile::remove(hivePath());
        c.prepare();
        // Taken before any hive is opened, to check later that an unusable file is left untouched.
        const QByteArray before = FileBytes(hivePath());
        // The folder's contents before the check, compared afterwards for every state but ready.
        const QStringList files =
            QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Only for this case, the hive lies two levels deep in folders that do not exist. This
        // shows that health() creates none of them.
        const QString file = QString(c.what) == QStringLiteral("no file nor folder yet")
                                 ? filePath(QStringLiteral("new/folder/hive.db"))
                                 : hivePath();
        useHive(file);
        const HiveHealth health = hive().health();
        EXPECT_EQ(health.state, c.state) << health.reason.toStdString();
        // An empty expected reason is contained in any string, so only cases that give a reason
        // check its wording.
        EXPECT_TRUE(health.reason.contains(QString::fromUtf8(c.reason)))
            << health.reason.toStdString();
        if (c.state == State::unusable) {
            // The reason names the file, so the user can tell which file is meant.
            EXPECT_TRUE(health.reason.contains(file)) << health.reason.toStdString();
            EXPECT_FALSE(health.usable());
            // true means the write failed, and the byte comparison shows the file kept its
            // content.
            EXPECT_TRUE(registry().WriteRegInteger(kKey, QStringLiteral("Number"), 1));
            EXPECT_EQ(FileBytes(hivePath()), before);
        }
        if (c.state != State::ready) {
            // For noFileYet, health() must not create the file. An unusable file may exist, since
            // the case made it.
            EXPECT_FALSE(c.state == State::noFileYet && QFile::exists(file))
                << "looking creates nothing";
            // Nothing was added beside the hive, not even the new/ folder.
            EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
        }
        useHive(filePath(QStringLiteral("unused.db")));
    }
}

// What only file permissions make: checked by a user whom they stop.
TEST_F(DamagedHive, HealthTellsReadOnlyAndUnreachableHives) {
    // Built as hive.db itself, since every case here uses that file.
    const QByteArray healthy = HealthyHiveBytes(hivePath());
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray file = QFile::encodeName(hivePath());
    // Ownership is handed over as in the tests above, so the child is stopped by the modes and not
    // by ownership.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.constData(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(file.constData(), kNobody, kNobody), 0);
    }
    // A folder mode of 0600 gives read and write but no search bit, so nothing inside the folder
    // can be reached.
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        bool removeFile;
        State state;
        const char* reason;
    } cases[] = {
        {"a read-only file", 0755, 0444, false, State::readOnly, "may be read but not written"},
        {"a hive in a read-only folder", 0555, 0644, false, State::readOnly,
         "may be read but not written"},
        {"a file that may not be read", 0755, 0200, false, State::unusable, "may not be read"},
        {"a folder that may not be entered", 0600, 0644, false, State::unusable,
         "cannot reach the hive"},
        {"no file in a read-only folder", 0555, 0644, true, State::unusable,
         "none can be made there"},
    };
    useHive(filePath(QStringLiteral("unused.db"))); // no connection crosses the fork
    // Stays true only if every case could run; a single case that could not run makes the test a
    // skip at the end.
    bool ran = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As a program that ended leaves it: no log files beside the hive.
        ASSERT_EQ(chmod(folder.constData(), 0755), 0);
        // A previous child may have left side files. Removing them means each case sees the hive
        // file alone.
        QFile::remove(hivePath() + QStringLiteral("-wal"));
        QFile::remove(hivePath() + QStringLiteral("-shm"));
        if (c.removeFile) {
            QFile::remove(hivePath());
        }
        if (!c.removeFile) {
            // Only when the file exists; the last case removes it.
            ASSERT_EQ(chmod(file.constData(), c.fileMode), 0);
        }
        // The folder's mode is set last. Under 0600, an ordinary user could no longer reach the
        // file to chmod it.
        ASSERT_EQ(chmod(folder.constData(), c.folderMode), 0);
        // The call comes before && ran, so it runs for every case even after an earlier one could
        // not run.
        ran = RunWithoutRoot([&] {
                  useHive(hivePath());
                  const HiveHealth health = hive().health();
                  EXPECT_EQ(health.state, c.state) << health.reason.toStdString();
                  EXPECT_TRUE(health.reason.contains(QString::fromUtf8(c.reason)))
                      << health.reason.toStdString();
                  EXPECT_TRUE(health.reason.contains(hivePath())) << health.reason.toStdString();
                  if (c.state == State::readOnly) {
                      std::int32_t number = 0;
                      EXPECT_FALSE(
                          registry().ReadRegInteger(kKey, QStringLiteral("Number"), number, false));
                      EXPECT_EQ(number, 42) << "a read-only hive is read as it stands";
                  }
                  // Writing fails in every case, read-only or unusable alike.
                  EXPECT_TRUE(registry().WriteRegInteger(kKey, QStringLiteral("Number"), 1));
                  useHive(filePath(QStringLiteral("unused.db")));
              }) &&
              ran;
        // Opened again before the bytes are read, because under 0600 an ordinary user could not
        // reach the file.
        chmod(folder.constData(), 0755);
        if (!c.removeFile) {
            chmod(file.constData(), 0644);
            // Checked only where the file stayed; it must hold exactly what was written at the
            // start.
            EXPECT_EQ(FileBytes(hivePath()), healthy);
        }
    }
    if (!ran) {
        GTEST_SKIP() << "cannot give up root here, and root reads and writes any file";
    }
}

} // namespace

namespace {

// A hive that connections sharing a record found healthy is not checked page by page again while
// it stands as it was; once something else wrote it, it is.
TEST_F(DamagedHive, AHiveFoundHealthyIsCheckedAgainOnceSomethingElseWroteIt) {
    // hive.db is written by plain file I/O, not by a Hive, so no sharing record knows of it yet.
    WriteFileBytes(hivePath(), HealthyHiveBytes(filePath(QStringLiteral("healthy.db"))));
    // Shared by all three Hives below; it keeps the record of a check that found the file healthy.
    HiveSharing sharing;
    // The first open checks the file and records the result; the second finds the record and still
    // reports it usable.
    for (int open = 0; open < 2; ++open) {
        Hive healthy(hivePath(), &sharing);
        ASSERT_TRUE(healthy.health().usable()) << "open " << open;
    }
    // The file's times move in steps of a few milliseconds: the damage comes in a later one.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    {
        // Writes 8192 bytes of 0x5a from the middle of the file, past every Hive, so the sharing
        // record has not seen this write.
        QFile file(hivePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() / 2));
        ASSERT_EQ(file.write(QByteArray(8192, '\x5a')), 8192);
    }
    // Same sharing object: the record must notice that the file changed and check it again,
    // finding it damaged.
    Hive damaged(hivePath(), &sharing);
    const HiveHealth health = damaged.health();
    EXPECT_EQ(health.state, State::unusable);
    EXPECT_TRUE(health.reason.contains(QStringLiteral("damaged"))) << health.reason.toStdString();
}

// While another thread checks the hive, the window's connection finds it busy at once, as it
// would a hive another program holds, and a reading connection waits for the check's end.
TEST_F(DamagedHive, AHiveBeingCheckedIsBusyForTheWindowAndAwaitedByAReader) {
    WriteFileBytes(hivePath(), HealthyHiveBytes(filePath(QStringLiteral("healthy.db"))));
    // The same state value both begins and ends the check below, so the two calls pair up.
    const std::optional<HiveFileState> state = StateOfHiveFile(QFile::encodeName(hivePath()));
    ASSERT_TRUE(state);
    HiveSharing sharing;
    // Marks a check as running; only Hives given this sharing object see it.
    sharing.checks.checkBegins(*state);
    Hive window(hivePath(), &sharing);
    RegValue value;
    // The window's connection fails at once instead of waiting, and reports the failure as busy.
    EXPECT_EQ(window.readValue(kKey, QStringLiteral("Number"), value), Hive::Lookup::failed);
    EXPECT_TRUE(window.lastFailureWasBusy()) << window.lastError().toStdString();
    // Without the sharing object it sees no check, so it reads the value.
    Hive withItsOwnRecord(hivePath());
    EXPECT_EQ(withItsOwnRecord.readValue(kKey, QStringLiteral("Number"), value),
              Hive::Lookup::found)
        << "a check holds only the connections that share its record";
    // Ends the check after 100 ms. The reader below must wait at least that long to get found.
    std::thread checkEnds([&state, &sharing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sharing.checks.checkEnds(*state);
    });
    // A ReadOnly reader with the sharing object waits for the check rather than failing like the
    // window.
    Hive reader(hivePath(), Hive::ReadOnly{}, &sharing);
    EXPECT_EQ(reader.readValue(kKey, QStringLiteral("Number"), value), Hive::Lookup::found);
    // Joined first, so the check has surely ended before the window reads again.
    checkEnds.join();
    // The busy state does not last: the same window connection reads once the check has ended.
    EXPECT_EQ(window.readValue(kKey, QStringLiteral("Number"), value), Hive::Lookup::found);
}

} // namespace
