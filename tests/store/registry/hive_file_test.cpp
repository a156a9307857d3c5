// Where the hive lives, how its file comes to be, and what the file holds.
#include "store/registry/default_hive_path.h"
#include "store/registry/hive.h"
#include "store/registry/hive_schema.h"
#include "store/registry/regutils.h"
#include "temp_hive.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace dvx;
using dvx::test::FileBytes;
using dvx::test::TempHiveTest;

namespace {

// Sets or removes an environment variable for the life of the object.
class ScopedEnv {
public:
    // Saves whether the variable was set as well as its value, since qgetenv gives an empty array
    // both for an unset variable and for an empty one.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        // A null array means unset. An empty but non-null one would set the variable to an empty
        // value.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Nested ScopedEnv objects are destroyed in reverse order, so each restores what the one
    // before it found.
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    // The caller's string is kept, not copied, so it must outlive the object; the literals used
    // here do.
    const char* name_;
    QByteArray old_;
    bool had_;
};

int PragmaOf(const QString& file, const char* pragma) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // Closed even when opening failed, since sqlite3_open_v2 may hand back a connection on
    // failure; closing a null pointer does nothing.
    sqlite3_close(db);
    return value;
}

// Opens read-write, creating the file if it is absent. The result is true only if the open and
// every statement succeed.
bool ExecOn(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Precedence: DORVANTIX_HIVE as given, then XDG_DATA_HOME plus /dorvantix/hive.db, then HOME plus
// /.local/share/dorvantix/hive.db.
TEST(HivePath, FollowsTheEnvironmentThenXdgDataHomeThenHome) {
    {
        // Its own scope, so the variable is restored before the next checks.
        ScopedEnv hive("DORVANTIX_HIVE", "/tmp/profile/other.db");
        EXPECT_EQ(DefaultHivePath(), QStringLiteral("/tmp/profile/other.db"));
    }
    // Keeps DORVANTIX_HIVE unset for the rest of the test, whatever the environment running it
    // holds.
    ScopedEnv noHive("DORVANTIX_HIVE", QByteArray());
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultHivePath(), QStringLiteral("/srv/data/dorvantix/hive.db"));
    }
    ScopedEnv home("HOME", "/home/someone");
    // An unset XDG_DATA_HOME and a relative one both fall back to HOME; "relative/data" is never
    // used.
    for (const QByteArray& unusable : {QByteArray(), QByteArray("relative/data")}) {
        ScopedEnv data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(DefaultHivePath(),
                  QStringLiteral("/home/someone/.local/share/dorvantix/hive.db"));
    }
}

class HiveFile : public TempHiveTest {};

// Returns the permission bits including setuid, setgid and sticky, or 0 when stat fails. A missing
// file therefore never matches 0600 or 0700.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A fresh home under a usual umask: the folders the hive is made in, and the hive with its side
// files, are the owner's alone. The call log is private.
TEST_F(HiveFile, AFreshHomeGetsFoldersAndFilesForItsOwnerAlone) {
    // The fake home lies in the temporary folder, so the real home is never touched.
    const QString home = filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    ScopedEnv noHive("DORVANTIX_HIVE", QByteArray());
    ScopedEnv noData("XDG_DATA_HOME", QByteArray());
    ScopedEnv fresh("HOME", QFile::encodeName(home));
    // Under umask 022 the defaults would be 0755 folders and 0644 files. Getting 0700 and 0600
    // shows that the hive sets the modes itself.
    const mode_t umaskBefore = ::umask(022);
    {
        Hive hive(DefaultHivePath());
        // A write is needed, because reads create no file.
        EXPECT_TRUE(
            hive.writeValue(QStringLiteral("Software"), QStringLiteral("A"), RegValue::ofDword(1)));
        const QString file = home + QStringLiteral("/.local/share/dorvantix/hive.db");
        ASSERT_EQ(hive.file(), file);
        for (const char* folder : {"/.local", "/.local/share", "/.local/share/dorvantix"}) {
            EXPECT_EQ(ModeOf(home + QLatin1String(folder)), mode_t(0700)) << folder;
        }
        // The empty name is the hive itself. The side files are checked inside the block, while
        // the hive is still open.
        for (const char* name : {"", "-wal", "-shm"}) {
            EXPECT_EQ(ModeOf(file + QLatin1String(name)), mode_t(0600)) << "hive.db" << name;
        }
    }
    ::umask(umaskBefore);
}

TEST_F(HiveFile, ReadsCreateNoFileAndTheFirstWriteCreatesFileAndFolders) {
    // The hive lies three levels deep in folders that do not exist yet.
    const QString nested = filePath(QStringLiteral("a/b/c/hive.db"));
    useHive(nested);
    std::int32_t value = 5;
    QStringList names;
    // Reading, listing and deleting on a missing file all report failure and create nothing.
    EXPECT_TRUE(
        registry().ReadRegInteger(QStringLiteral("Software"), QStringLiteral("v"), value, true));
    EXPECT_TRUE(registry().ListRegSubKeys(QString(), names));
    EXPECT_TRUE(registry().DeleteRegKey(QStringLiteral("Software")));
    // Not even the first folder, "a", exists.
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("a"))));

    // false means success: this first write creates the three folders and the file.
    EXPECT_FALSE(registry().WriteRegInteger(QStringLiteral("Software"), QStringLiteral("v"), 1));
    EXPECT_TRUE(QFileInfo::exists(nested));
    // The new file carries the hive's schema version and application id.
    EXPECT_EQ(PragmaOf(nested, "PRAGMA user_version"), kHiveSchemaVersion);
    EXPECT_EQ(PragmaOf(nested, "PRAGMA application_id"), kHiveApplicationId);
}

TEST_F(HiveFile, EveryCallSeesTheFileAsItIsNow) {
    // The first write creates hive.db through the fixture's connection.
    EXPECT_FALSE(registry().WriteRegInteger(QStringLiteral("Software"), QStringLiteral("v"), 1));
    // Another process removes the file: the next write creates a new one, which holds it.
    ASSERT_TRUE(QFile::remove(hivePath()));
    // The removal is noticed, and the write creates a new file.
    EXPECT_FALSE(registry().WriteRegInteger(QStringLiteral("Software"), QStringLiteral("w"), 2));
    std::int32_t value = 0;
    // "v" was lost with the removed file, so reading it fails.
    EXPECT_TRUE(
        registry().ReadRegInteger(QStringLiteral("Software"), QStringLiteral("v"), value, false));
    // A separate connection shows that "w" is in the file on disk.
    Hive other(hivePath());
    RegValue read;
    EXPECT_EQ(other.readValue(QStringLiteral("Software"), QStringLiteral("w"), read),
              Hive::Lookup::found);
    EXPECT_EQ(read, RegValue::ofDword(2));
    // A file put in its place (a restored backup) is the one read and written from then on.
    const QString backup = filePath(QStringLiteral("backup.db"));
    {
        // The backup is written by its own connection and closed at the end of the block.
        Hive restored(backup);
        ASSERT_TRUE(restored.writeValue(QStringLiteral("Software"), QStringLiteral("b"),
                                        RegValue::ofDword(4)));
    }
    // Closed before the rename, yet it answers again below and reads the restored file.
    other.close();
    // rename puts the backup in place of hive.db in one step.
    ASSERT_EQ(
        ::rename(QFile::encodeName(backup).constData(), QFile::encodeName(hivePath()).constData()),
        0);
    EXPECT_FALSE(
        registry().WriteRegInteger(QStringLiteral("Software"), QStringLiteral("after"), 5));
    // The value 4 comes from the restored backup.
    EXPECT_FALSE(
        registry().ReadRegInteger(QStringLiteral("Software"), QStringLiteral("b"), value, false));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(other.readValue(QStringLiteral("Software"), QStringLiteral("after"), read),
              Hive::Lookup::found);
    EXPECT_EQ(read, RegValue::ofDword(5));
    // A change made by another connection is seen at once.
    EXPECT_TRUE(
        other.writeValue(QStringLiteral("software"), QStringLiteral("w"), RegValue::ofDword(3)));
    // The other connection wrote the key in lower case; the read in the stored case finds 3, so
    // key names match regardless of case.
    EXPECT_FALSE(
        registry().ReadRegInteger(QStringLiteral("Software"), QStringLiteral("w"), value, false));
    EXPECT_EQ(value, 3);
}

TEST_F(HiveFile, SubKeysAreReadWithTheirValuesInOneCall) {
    Hive hive(hivePath());
    const QString parent = QStringLiteral("Software\\Log");
    QList<SubKeyValues> read;
    // Hive methods return true on success, the opposite of the registry calls. Here the parent
    // does not exist yet, so the read fails.
    EXPECT_FALSE(hive.readSubKeyValues(parent, read));
    // "b" has no values, "a" only a deeper child, and "C" has two values.
    ASSERT_TRUE(hive.ensureKey(parent + QStringLiteral("\\b")));
    ASSERT_TRUE(hive.writeValue(parent + QStringLiteral("\\C"), QStringLiteral("z"),
                                RegValue::ofString(QStringLiteral("last"))));
    ASSERT_TRUE(hive.writeValue(parent + QStringLiteral("\\C"), QStringLiteral("a"),
                                RegValue::ofDword(-1)));
    ASSERT_TRUE(hive.writeValue(parent + QStringLiteral("\\a\\deeper"), QStringLiteral("x"),
                                RegValue::ofDword(9)));
    // The parent is found even when it is asked for in another case.
    ASSERT_TRUE(hive.readSubKeyValues(QStringLiteral("software\\LOG"), read));
    // Three direct subkeys; "deeper" under "a" is not listed.
    ASSERT_EQ(read.size(), 3);
    // The order is a, b, C, sorted without regard to case. In byte order "C" would come before
    // "b".
    EXPECT_EQ(read[0].name, "a");
    EXPECT_TRUE(read[0].values.isEmpty());
    EXPECT_EQ(read[1].name, "b");
    EXPECT_TRUE(read[1].values.isEmpty());
    EXPECT_EQ(read[2].name, "C");
    // C's values keep the order they were written in, z before a, and are not sorted.
    EXPECT_EQ(read[2].values,
              (QList<NamedRegValue>{{"z", RegValue::ofString(QStringLiteral("last"))},
                                    {"a", RegValue::ofDword(-1)}}));
    // Another connection's change is seen by the next call.
    Hive other(hivePath());
    // Another connection deletes "b", and this hive's next call sees only two subkeys.
    ASSERT_TRUE(other.deleteKey(parent + QStringLiteral("\\b")));
    ASSERT_TRUE(hive.readSubKeyValues(parent, read));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].name, "C");
}

// A key's stamp stays while nothing below it changes, and moves with every change that may
// reach it: this hive's own writes there, a deletion of a key above it, and any commit of
// another connection.
TEST_F(HiveFile, AKeysStampMovesWithEveryChangeThatMayReachIt) {
    Hive hive(hivePath());
    const QString log = QStringLiteral("Software\\Log");
    // Values are written to the subkey "0", while the stamp is taken of its parent
    // "Software\\Log".
    const QString record = log + QStringLiteral("\\0");
    ASSERT_TRUE(hive.writeValue(record, QStringLiteral("v"), RegValue::ofDword(1)));
    Hive other(hivePath());
    const struct {
        const char* change;
        std::function<bool()> make;
        bool moves;
    } cases[] = {
        {"nothing", [] { return true; }, false},
        {"a value read",
         [&] {
             RegValue v;
             return hive.readValue(record, "v", v) == Hive::Lookup::found;
         },
         false},
        {"a value beside the key",
         [&] { return hive.writeValue(QStringLiteral("Software"), "w", RegValue::ofDword(2)); },
         false},
        {"a key beside it", [&] { return hive.ensureKey(QStringLiteral("Software\\Logs")); },
         false},
        {"a key above it made again", [&] { return hive.ensureKey(QStringLiteral("Software")); },
         false},
        {"a value of a record", [&] { return hive.writeValue(record, "v", RegValue::ofDword(3)); },
         true},
        {"a value of the key, in any case",
         [&] {
             return hive.writeValue(QStringLiteral("SOFTWARE\\log"), "n", RegValue::ofDword(4));
         },
         true},
        {"a value deleted", [&] { return hive.deleteValue(record, "v"); }, true},
        {"a record deleted", [&] { return hive.deleteKey(record); }, true},
        {"another connection's change elsewhere",
         [&] { return other.writeValue(QStringLiteral("Other"), "x", RegValue::ofDword(5)); },
         true},
        {"a key above it deleted", [&] { return hive.deleteKey(QStringLiteral("Software")); },
         true},
    };
    // Cases run in order. Some delete keys, so the log key is ensured again before each stamp is
    // taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(hive.ensureKey(log));
        const std::optional<HiveStamp> before = hive.stamp(log);
        ASSERT_TRUE(before.has_value());
        ASSERT_TRUE(c.make());
        // An absent stamp compared with a present one counts as moved.
        EXPECT_EQ(hive.stamp(log) != before, c.moves);
    }
}

// A value set to what it already holds, with the same type and bytes, is left as it is: no
// commit reaches the file (another connection sees none), this hive's stamp stays and the name
// keeps its stored case, inside a transaction too. Any other value is written.
TEST_F(HiveFile, AValueSetToWhatItHoldsWritesNothing) {
    Hive hive(hivePath());
    const QString key = QStringLiteral("Software\\Dorvantix");
    ASSERT_TRUE(hive.writeValue(key, QStringLiteral("Floating"), RegValue::ofDword(0)));
    ASSERT_TRUE(hive.writeValue(key, QStringLiteral("Name"), RegValue::ofString("Ab c")));
    int hookCalls = 0;
    // The hook counts the changes this hive reports; it must fire exactly once for each real
    // write.
    hive.setChangeHook([&] { ++hookCalls; });
    Hive other(hivePath());
    const struct {
        const char* write;
        QString key;
        QString name;
        RegValue value;
        bool writes;
    } cases[] = {
        {"the same DWORD", key, "Floating", RegValue::ofDword(0), false},
        {"the same DWORD, key and name in another case", key.toUpper(), "FLOATING",
         RegValue::ofDword(0), false},
        {"the same string", key, "Name", RegValue::ofString("Ab c"), false},
        {"another DWORD", key, "Floating", RegValue::ofDword(1), true},
        {"a string in another case", key, "Name", RegValue::ofString("ab c"), true},
        {"a string with a trailing NUL", key, "Name",
         RegValue::ofString(QString("Ab c") + QChar(0)), true},
        {"the DWORD's digits as a string", key, "Floating", RegValue::ofString("1"), true},
        {"the string's DWORD back", key, "Floating", RegValue::ofDword(1), true},
        {"a new value", key, "New", RegValue::ofDword(0), true},
    };
    // Both passes run every case. The values are reset at the end of a pass, so the second pass
    // starts like the first.
    for (const bool inTransaction : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.write) + (inTransaction ? " in a transaction" : ""));
            // Both connections' stamps are read before each write.
            const std::optional<HiveStamp> own = hive.stamp(key);
            const std::optional<HiveStamp> seen = other.stamp(key);
            ASSERT_TRUE(own && seen);
            hookCalls = 0;
            if (inTransaction) {
                Hive::Transaction transaction(hive);
                ASSERT_TRUE(hive.writeValue(c.key, c.name, c.value));
                ASSERT_TRUE(transaction.commit());
            } else {
                ASSERT_TRUE(hive.writeValue(c.key, c.name, c.value));
            }
            // The other connection's stamp moves only if a commit reached the file.
            EXPECT_EQ(other.stamp(key) != seen, c.writes);
            // Inside a transaction, only the other connection's view is checked; this hive's own
            // stamp and hook calls are not.
            if (!inTransaction) {
                EXPECT_EQ(hive.stamp(key) != own, c.writes);
                EXPECT_EQ(hookCalls, c.writes ? 1 : 0);
            }
            RegValue stored;
            ASSERT_EQ(hive.readValue(key, c.name, stored), Hive::Lookup::found);
            // The stored type matches the written one, whether the write happened or was skipped.
            EXPECT_EQ(stored.type, c.value.type);
        }
        // Puts back what the first pass changed: "New" is removed, Floating is reset from DWORD 1,
        // and Name from the string with a trailing NUL.
        ASSERT_TRUE(hive.deleteValue(key, QStringLiteral("New")));
        ASSERT_TRUE(hive.writeValue(key, QStringLiteral("Floating"), RegValue::ofDword(0)));
        ASSERT_TRUE(hive.writeValue(key, QStringLiteral("Name"), RegValue::ofString("Ab c")));
    }
    // Only two values remain. Their names keep the stored case, "Floating" rather than the
    // "FLOATING" that was written.
    QList<NamedRegValue> values;
    ASSERT_TRUE(hive.listValues(key, values));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].name, "Floating");
    EXPECT_EQ(values[1].name, "Name");
}

// A hive that cannot be read gives no stamp, so nothing is taken for unchanged.
TEST_F(HiveFile, AMissingHiveHasNoStamp) {
    Hive hive(filePath(QStringLiteral("absent.db")));
    // An absent stamp means that nothing about an unreadable hive is taken for unchanged.
    EXPECT_FALSE(hive.stamp(QStringLiteral("Software")).has_value());
}

TEST_F(HiveFile, AnEmptyFileBecomesAHive) {
    // A zero-byte file in the hive's place.
    ASSERT_TRUE(dvx::test::WriteFileBytes(hivePath(), QByteArray()));
    // The write succeeds, and the empty file gets the hive's schema.
    EXPECT_FALSE(registry().WriteRegString(QStringLiteral("Software"), QStringLiteral("v"),
                                           QStringLiteral("x")));
    EXPECT_EQ(PragmaOf(hivePath(), "PRAGMA user_version"), kHiveSchemaVersion);
}

// A database of another program, or of a later version of this one, is refused untouched.
TEST_F(HiveFile, ForeignOrNewerDatabasesAreLeftAlone) {
    // The second entry sets an application id as given and a user version of 99.
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"another program's database", "CREATE TABLE notes(text TEXT)"},
        {"a newer hive", "PRAGMA application_id = 1146509384; PRAGMA user_version = 99;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed so that ExecOn makes a fresh database from the case's statements.
        QFile::remove(hivePath());
        ASSERT_TRUE(ExecOn(hivePath(), c.sql));
        const QByteArray before = FileBytes(hivePath());
        useHive(hivePath());
        // Writing and creating a key both fail.
        EXPECT_TRUE(registry().WriteRegInteger(QStringLiteral("Software"), QStringLiteral("v"), 1));
        EXPECT_TRUE(registry().EnsureRegKey(QStringLiteral("Software")));
        std::int32_t value = 7;
        EXPECT_TRUE(registry().ReadRegInteger(QStringLiteral("Software"), QStringLiteral("v"),
                                              value, true));
        // The failed read leaves 7 as it was.
        EXPECT_EQ(value, 7);
        EXPECT_EQ(FileBytes(hivePath()), before);
        // The refusal is explained in lastError.
        EXPECT_FALSE(hive().lastError().isEmpty());
    }
}

} // namespace
