// Hives crafted to hurt, against every reading of the hive: the command-line tools and the
// program's own read-only readings. Each ends, changes no byte of the hive or of its side files,
// makes none beside it, and says what is wrong.
#include "store/registry/hive.h"
#include "temp_hive.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <functional>
#include <sqlite3.h>

using namespace dvx;
using dvx::test::FileBytes;
using dvx::test::TempHiveTest;
using dvx::test::WriteFileBytes;

namespace {

const QString kKey = QStringLiteral("Software\\Ostravane\\Dorvantix");
const QString kSessions = kKey + QStringLiteral("\\Sessions");

bool Execute(const QString& file, const std::function<bool(sqlite3*)>& body) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK && body(db);
    sqlite3_close(db);
    return ok;
}

bool Run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Changes the file's tables behind the hive's back, as a crafted file holds them.
bool Craft(const QString& file, const char* sql) {
    return Execute(file, [sql](sqlite3* db) { return Run(db, sql); });
}

// The write-ahead log that a database in WAL mode holds right after `sql` was committed, before
// anything moved it into the file; the database file itself is left as it was before.
QByteArray LogOfCommit(const QString& file, const char* sql) {
    const QByteArray before = FileBytes(file);
    QByteArray log;
    EXPECT_TRUE(Execute(file, [&](sqlite3* db) {
        const bool ok = Run(db, "PRAGMA journal_mode = WAL") &&
                        Run(db, "PRAGMA wal_autocheckpoint = 0") && Run(db, sql);
        log = FileBytes(file + QStringLiteral("-wal"));
        return ok;
    }));
    EXPECT_TRUE(WriteFileBytes(file, before));
    return log;
}

// Every file in the folder with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, FileBytes(QDir(folder).filePath(name)));
    return files;
}

struct Reading {
    const char* name;
    // Reads the hive; gives what it said (output and messages).
    std::function<QString(const QString& hive)> read;
};

QString RunTool(const char* tool, const QStringList& args, const QString& hive) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DORVANTIX_HIVE"), hive);
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(tool), args);
    // A hang is the fault caught here, not slowness: the bound is generous.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << tool << " " << args.join(' ').toStdString() << " did not end";
    }
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

const Reading kReadings[] = {
    {"dorvantix-reg query KEY",
     [](const QString& hive) {
         return RunTool(REG_TOOL, {QStringLiteral("query"), kKey}, hive);
     }},
    {"dorvantix-reg query KEY VALUE",
     [](const QString& hive) {
         return RunTool(REG_TOOL, {QStringLiteral("query"), kKey, QStringLiteral("Marker")}, hive);
     }},
    {"dorvantix-reg export",
     [](const QString& hive) { return RunTool(REG_TOOL, {QStringLiteral("export")}, hive); }},
    {"dorvantix-log sessions",
     [](const QString& hive) {
         return RunTool(LOG_TOOL, {QStringLiteral("sessions"), QStringLiteral("--format=json")},
                        hive);
     }},
    {"the start-up check and the session list's reading",
     [](const QString& hive) {
         Hive reader(hive, Hive::ReadOnly{});
         const HiveHealth health = reader.health();
         QList<SubKeyValues> records;
         const bool read = reader.readSubKeyValues(kSessions, records);
         return health.reason + (read ? QString() : reader.lastError());
     }},
};

class HostileHive : public TempHiveTest {
protected:
    void SetUp() override {
        TempHiveTest::SetUp();
        const QString record = kSessions + QStringLiteral("\\0");
        ASSERT_TRUE(hive().writeValue(kKey, QStringLiteral("Marker"),
                                      RegValue::ofString(QStringLiteral("before"))));
        ASSERT_TRUE(hive().writeValue(record, QStringLiteral("CallTime"), RegValue::ofDword(60)));
        ASSERT_TRUE(hive().writeValue(record, QStringLiteral("CallCharges"),
                                      RegValue::ofString(QStringLiteral("1.00"))));
        hive().close();
    }

    // The hive in a folder of its own, as `craft` leaves it.
    QString craftedHive(const char* name, const std::function<void(const QString&)>& craft) {
        const QString folder = filePath(QString::fromUtf8(name));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/hive.db");
        EXPECT_TRUE(QFile::copy(hivePath(), file));
        craft(file);
        return file;
    }
};

TEST_F(HostileHive, EveryReadingEndsChangesNothingAndSaysWhatIsWrong) {
    const struct {
        const char* what;
        std::function<void(const QString&)> craft;
        // What every reading that meets the damage says about it, and what a reading may show
        // of the hive.
        const char* named;
    } cases[] = {
        {"keys whose parents form a cycle",
         [](const QString& file) {
             EXPECT_TRUE(Craft(file, "UPDATE hive_key SET parent = 2 WHERE id = 1"));
         },
         "cycle"},
        {"a value far beyond the writers' limit",
         [](const QString& file) {
             EXPECT_TRUE(Craft(file, "UPDATE hive_value SET data = "
                                     "replace(hex(zeroblob(8388608)), '0', '7') "
                                     "WHERE folded_name = 'CALLCHARGES'"));
         },
         "\"CallCharges\" holds more than a value may (1 MB)"},
        {"a write-ahead file of another program's database",
         [](const QString& file) {
             const QString other = file + QStringLiteral(".other");
             ASSERT_TRUE(Craft(other, "PRAGMA journal_mode = WAL; CREATE TABLE t(x)"));
             const QByteArray log =
                 LogOfCommit(other, "INSERT INTO t SELECT randomblob(3000) FROM "
                                    "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 40) SELECT i FROM n)");
             ASSERT_FALSE(log.isEmpty());
             QFile::remove(other);
             ASSERT_TRUE(WriteFileBytes(file + QStringLiteral("-wal"), log));
         },
         "not the hive's own"},
        {"another program's database",
         [](const QString& file) {
             QFile::remove(file);
             EXPECT_TRUE(Craft(file, "PRAGMA journal_mode = WAL; PRAGMA application_id = 7; "
                                     "CREATE TABLE t(x); INSERT INTO t VALUES(1)"));
         },
         "another program"},
    };
    for (const auto& c : cases) {
        const QString file = craftedHive(c.what, c.craft);
        const QString folder = QFileInfo(file).absolutePath();
        const QMap<QString, QByteArray> before = FolderBytes(folder);
        bool named = false;
        for (const Reading& reading : kReadings) {
            SCOPED_TRACE(std::string(c.what) + ", " + reading.name);
            const QString said = reading.read(file);
            named = named || said.contains(QString::fromUtf8(c.named));
            EXPECT_EQ(FolderBytes(folder).keys(), before.keys()) << "no file is made or removed";
            EXPECT_TRUE(FolderBytes(folder) == before) << "no byte changes";
        }
        EXPECT_TRUE(named) << c.what << " is named";
    }
}

// A log that a writer killed between its commit and emptying the log left beside the hive is
// the hive's own: readers see that commit without changing a byte, and the program takes it in.
TEST_F(HostileHive, AKilledWritersLogIsReadWithoutChangingAByteAndTakenInByTheProgram) {
    const QString file = craftedHive("killed", [](const QString& file) {
        const QByteArray log =
            LogOfCommit(file, "UPDATE hive_value SET data = 'after' WHERE folded_name = 'MARKER'");
        ASSERT_FALSE(log.isEmpty());
        ASSERT_TRUE(WriteFileBytes(file + QStringLiteral("-wal"), log));
    });
    const QString folder = QFileInfo(file).absolutePath();
    const QMap<QString, QByteArray> before = FolderBytes(folder);
    for (const Reading& reading : kReadings) {
        SCOPED_TRACE(reading.name);
        reading.read(file);
        EXPECT_TRUE(FolderBytes(folder) == before);
    }
    EXPECT_EQ(RunTool(REG_TOOL, {QStringLiteral("query"), kKey, QStringLiteral("Marker")}, file),
              QStringLiteral("after\n"));
    Hive program(file);
    EXPECT_EQ(program.health().state, HiveHealth::State::ready);
    RegValue marker;
    ASSERT_EQ(program.readValue(kKey, QStringLiteral("Marker"), marker), Hive::Lookup::found);
    EXPECT_EQ(marker.text, QStringLiteral("after"));
}

// The program itself, which writes, leaves a foreign log and another program's database as
// they are too.
TEST_F(HostileHive, TheProgramLeavesAForeignLogAndAnotherProgramsDatabaseAlone) {
    const QString foreignLog = craftedHive("foreign", [](const QString& file) {
        const QString other = file + QStringLiteral(".other");
        ASSERT_TRUE(Craft(other, "CREATE TABLE t(x)"));
        const QByteArray log = LogOfCommit(other, "INSERT INTO t VALUES(randomblob(9000))");
        QFile::remove(other);
        ASSERT_TRUE(WriteFileBytes(file + QStringLiteral("-wal"), log));
    });
    const QString otherProgram = craftedHive("other", [](const QString& file) {
        QFile::remove(file);
        EXPECT_TRUE(Craft(file, "PRAGMA journal_mode = WAL; PRAGMA application_id = 7; "
                                "CREATE TABLE t(x)"));
    });
    for (const QString& file : {foreignLog, otherProgram}) {
        SCOPED_TRACE(file.toStdString());
        const QString folder = QFileInfo(file).absolutePath();
        const QMap<QString, QByteArray> before = FolderBytes(folder);
        {
            Hive program(file);
            EXPECT_EQ(program.health().state, HiveHealth::State::unusable);
            EXPECT_FALSE(program.writeValue(kKey, QStringLiteral("Marker"),
                                            RegValue::ofString(QStringLiteral("lost"))));
        }
        EXPECT_TRUE(FolderBytes(folder) == before);
    }
}

} // namespace
