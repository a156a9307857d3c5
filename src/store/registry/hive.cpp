/*
 * Keeps a registry-like tree of keys and values in an SQLite database reached through
 * HiveDatabase. Key paths are parsed into a KeyPath, whose folded form is what lookups compare.
 * Keys are created one name at a time below the root key, id 1. Reads run inside read transactions
 * and writes inside write transactions, which may nest inside a Hive::Transaction. ready() refuses
 * further work once such a transaction has failed. changed() counts each change against every
 * watched path it touches and calls the change hook. Walks up and down the tree detect parents
 * that form a cycle and report the hive as damaged.
 */
#include "store/registry/hive.h"

#include "store/registry/reg_limits.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace dvx {

namespace {

using Access = HiveDatabase::Access;

// The root key, made with the hive.
constexpr std::int64_t kRootKeyId = 1;

// The value held by a row's type and data columns. A string ends at its first NUL. A value
// beyond the limits the writers keep (its data left out by the statement) is not read.
RegValue DecodeValue(const SqliteStatement& row, int typeColumn) {
    const std::int64_t type = row.integer(typeColumn);
    const int dataColumn = typeColumn + 1;
    // A NULL data column is a value the statement left out because of its size. It is returned
    // with type other, no data and its last field set to true.
    if (row.isNull(dataColumn)) {
        return RegValue{RegValue::Type::other, 0, {}, true};
    }
    // A DWORD is taken only when stored as an integer within 32 bits; anything else falls through
    // to other.
    if (type == static_cast<int>(RegValue::Type::dword) && row.isInteger(dataColumn)) {
        const std::int64_t data = row.integer(dataColumn);
        if (data >= std::numeric_limits<std::int32_t>::min() &&
            data <= std::numeric_limits<std::int32_t>::max()) {
            return RegValue::ofDword(static_cast<std::int32_t>(data));
        }
    }
    if (type == static_cast<int>(RegValue::Type::string) && !row.isInteger(dataColumn)) {
        QString text = row.text(dataColumn);
        // A text longer than kMaxValueBytes in UTF-8 is treated like a NULL data column.
        if (Utf8Size(text) > kMaxValueBytes) {
            return RegValue{RegValue::Type::other, 0, {}, true};
        }
        // For example, a stored "ab", NUL, "cd" is read as "ab".
        const qsizetype nul = text.indexOf(QChar(0));
        return RegValue::ofString(nul < 0 ? text : text.left(nul));
    }
    // Any other type, or a type whose data has the wrong storage class, becomes other with no data
    // and a false last field.
    return RegValue{RegValue::Type::other, 0, {}};
}

// Reads the value of a row's folded name, type and data columns into `value`, as DecodeValue
// reads them, reusing its storage.
void DecodeInPlace(const SqliteStatement& row, int nameColumn, ValueInPlace& value) {
    const QByteArrayView name = row.utf8(nameColumn);
    // Assigning into the existing std::string reuses its capacity when the new name fits.
    value.foldedName.assign(name.data(), std::size_t(name.size()));
    // Every field is reset first, so a reused slot keeps nothing of the value it held before.
    value.text.clear();
    value.dword = 0;
    value.oversized = false;
    value.type = RegValue::Type::other;
    const int typeColumn = nameColumn + 1;
    const int dataColumn = nameColumn + 2;
    const std::int64_t type = row.integer(typeColumn);
    if (row.isNull(dataColumn)) {
        value.oversized = true;
        return;
    }
    if (type == static_cast<int>(RegValue::Type::dword) && row.isInteger(dataColumn)) {
        const std::int64_t data = row.integer(dataColumn);
        if (data >= std::numeric_limits<std::int32_t>::min() &&
            data <= std::numeric_limits<std::int32_t>::max()) {
            value.type = RegValue::Type::dword;
            value.dword = static_cast<std::int32_t>(data);
        }
        // A DWORD column that is not a 32-bit integer leaves the value as other, as DecodeValue
        // does.
        return;
    }
    if (type == static_cast<int>(RegValue::Type::string) && !row.isInteger(dataColumn)) {
        const QByteArrayView text = row.utf8(dataColumn);
        // The byte size is compared directly here, while DecodeValue measures the UTF-8 size of a
        // QString; the limit is the same.
        if (text.size() > kMaxValueBytes) {
            value.oversized = true;
            return;
        }
        const qsizetype nul = text.indexOf('\0');
        const QByteArrayView kept = nul < 0 ? text : text.first(nul);
        value.type = RegValue::Type::string;
        value.text.assign(kept.data(), std::size_t(kept.size()));
    }
}

// The next value of the subkey, its storage reused.
ValueInPlace& NextValue(SubKeyInPlace& subKey) {
    // values only ever grows. count marks how many of its slots belong to the current subkey, so
    // slots past count still hold stale values.
    if (subKey.count == subKey.values.size())
        subKey.values.emplace_back();
    return subKey.values[subKey.count++];
}

} // namespace

Hive::Hive(QString file, HiveSharing* sharing)
    : db_(std::move(file), HiveDatabase::Mode::readWrite, sharing) {}

Hive::Hive(QString file, ReadOnly, HiveSharing* sharing)
    : db_(std::move(file), HiveDatabase::Mode::readOnly, sharing) {}

namespace {

// Whether the folded key path `lower` is `upper` or lies below it (the root is above all).
bool atOrBelow(const QString& lower, const QString& upper) {
    // For upper "a\b", the path "a\b\c" lies below it but "a\bc" does not, because the character
    // after the prefix must be a backslash. at() is reached only when lower starts with upper and
    // differs from it, so lower is the longer of the two.
    return upper.isEmpty() || lower == upper ||
           (lower.startsWith(upper) && lower.at(upper.size()) == QLatin1Char('\\'));
}

} // namespace

std::optional<KeyPath> Hive::parsePath(const QString& key) {
    std::optional<KeyPath> path = KeyPath::parse(key);
    if (!path) {
        // The error is stored on the database object for the caller to read; the empty optional is
        // what signals the failure.
        db_.setError(QStringLiteral("\"%1\" is not a valid key path: %2")
                         .arg(Excerpt(key), KeyPathProblem(key)));
    }
    return path;
}

std::optional<std::int64_t> Hive::findKey(const KeyPath& path) {
    SqliteStatement find = db_.statement(HiveSql::findKey);
    find.bind(1, path.folded);
    const int result = find.step();
    if (result == SQLITE_ROW) {
        return find.integer(0);
    }
    if (result == SQLITE_DONE) {
        db_.setError(QStringLiteral("the key \"%1\" does not exist").arg(path.text));
        // keyMissing_ lets deleteOneValue tell a missing key apart from a database failure.
        // deleteOneValue clears the flag before each lookup.
        keyMissing_ = true;
    } else {
        // Any result other than a row or done is an SQLite error and is copied into the hive's
        // error.
        db_.takeSqliteError();
    }
    return std::nullopt;
}

// Inside a write transaction: finds the key or creates it after its parents, walking down from
// the root one name at a time, so that a deep path costs no copies of all its parents.
std::optional<std::int64_t> Hive::createKey(const KeyPath& path) {
    if (std::optional<std::int64_t> id = findKey(path)) {
        return id;
    }
    // The walk starts at the root. For "A\B\C" it looks up A under the root, B under A and C under
    // B, and inserts each one that is missing.
    std::int64_t id = kRootKeyId;
    for (qsizetype start = 0; start < path.text.size();) {
        qsizetype stop = path.text.indexOf(QLatin1Char('\\'), start);
        stop = stop < 0 ? path.text.size() : stop;
        // The same offsets cut both the text and its folded form, so each name's folded form is
        // taken from the positions of its own text.
        const QString name = path.text.mid(start, stop - start);
        const QString folded = path.folded.mid(start, stop - start);
        SqliteStatement child = db_.statement(HiveSql::findChild);
        child.bind(1, id).bind(2, folded);
        const int found = child.step();
        if (found == SQLITE_ROW) {
            id = child.integer(0);
        } else if (found != SQLITE_DONE) {
            db_.takeSqliteError();
            return std::nullopt;
        } else {
            SqliteStatement insert = db_.statement(HiveSql::insertKey);
            // Parameter 4 is the folded path down to this name; for B in "A\B\C" that is the
            // folded "A\B".
            insert.bind(1, id).bind(2, name).bind(3, folded).bind(4, path.folded.left(stop));
            if (!insert.run()) {
                db_.takeSqliteError();
                return std::nullopt;
            }
            // The new row's id becomes the parent of the next name.
            id = db_.lastInsertId();
        }
        start = stop + 1;
    }
    return id;
}

// The key's id, from the key last used when it is the same path again inside one write
// transaction: the many values of one key in an imported file look their key up once.
std::optional<std::int64_t> Hive::resolveKey(const QString& key, bool create) {
    HiveDatabase::RecentKey& recent = db_.recentKey();
    // Sizes are compared first; then identical string data or equal text counts as the same path.
    // deleteKeyTree clears this cache.
    if (recent.id != 0 && key.size() == recent.path.size() &&
        (key.constData() == recent.path.constData() || key == recent.path)) {
        return recent.id;
    }
    const std::optional<KeyPath> path = parsePath(key);
    // A path that cannot be parsed yields no id; parsePath has already recorded the error.
    const std::optional<std::int64_t> id = !path    ? std::nullopt
                                           : create ? createKey(*path)
                                                    : findKey(*path);
    if (id) {
        // Only a key that was found or created is remembered.
        recent = {key, *id};
    }
    return id;
}

// Inside a write transaction: the place a new value of the key takes in its order.
std::optional<std::int64_t> Hive::nextValueSeq(std::int64_t keyId) {
    auto& known = db_.nextValueSeq();
    // Once a key has been counted, its next place is kept in memory and handed out one by one, so
    // a run of new values for one key queries the database only once.
    if (const auto found = known.find(keyId); found != known.end()) {
        return found->second++;
    }
    SqliteStatement count = db_.statement(HiveSql::nextValueSeq);
    count.bind(1, keyId);
    if (count.step() != SQLITE_ROW) {
        db_.takeSqliteError();
        return std::nullopt;
    }
    const std::int64_t next = count.integer(0);
    // The place handed out now is `next`, so the one kept for the following call is next + 1.
    known.emplace(keyId, next + 1);
    return next;
}

bool Hive::upsertValue(std::int64_t keyId, const QString& name, const RegValue& value) {
    // A value that exists keeps its place; the place taken for it here is simply not used.
    const std::optional<std::int64_t> seq = nextValueSeq(keyId);
    if (!seq) {
        return false;
    }
    SqliteStatement upsert = db_.statement(HiveSql::upsertValue);
    upsert.bind(1, keyId).bind(2, name).bind(3, FoldName(name));
    upsert.bind(4, static_cast<std::int64_t>(value.type)).bind(6, *seq);
    // Parameter 5 is bound as an integer for a DWORD and as text otherwise, which is the storage
    // class DecodeValue checks with isInteger.
    if (value.isDword()) {
        upsert.bind(5, static_cast<std::int64_t>(value.dword));
    } else {
        upsert.bind(5, value.text);
    }
    if (!upsert.run()) {
        db_.takeSqliteError();
        return false;
    }
    return true;
}

bool Hive::keyExists(const QString& key) {
    const std::optional<KeyPath> path = parsePath(key);
    // Checks run in order: the path parses, the database opens for reading, and the key is found.
    return path && ready(Access::read) && findKey(*path).has_value();
}

Hive::Lookup Hive::readValue(const QString& key, const QString& name, RegValue& value) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return Lookup::failed;
    }
    SqliteStatement read = db_.statement(HiveSql::readValue);
    read.bind(1, path->folded).bind(2, FoldName(name));
    const int result = read.step();
    // No row at all means the key itself is missing. A row whose column 1 is NULL means the key
    // exists without this value.
    if (result == SQLITE_DONE) {
        db_.setError(QStringLiteral("the key \"%1\" does not exist").arg(key));
        return Lookup::noKey;
    }
    if (result != SQLITE_ROW) {
        db_.takeSqliteError();
        return Lookup::failed;
    }
    if (read.isNull(1)) {
        db_.setError(QStringLiteral("the key \"%1\" has no value \"%2\"").arg(key, name));
        return Lookup::noValue;
    }
    value = DecodeValue(read, 1);
    return db_.readStillValid() ? Lookup::found : Lookup::failed;
}

// Reads the stored value as it lies, without decoding it: a string is the same only when its
// bytes are, and a DWORD only when it is stored as the same integer.
bool Hive::holdsValue(const QString& key, const QString& name, const RegValue& value) {
    // The path is parsed without parsePath, so no error is recorded; a false result here only
    // means the write goes ahead.
    const std::optional<KeyPath> path = KeyPath::parse(key);
    if (!path) {
        return false;
    }
    SqliteStatement read = db_.statement(HiveSql::readValue);
    read.bind(1, path->folded).bind(2, FoldName(name));
    // The stored type must match before the data is compared.
    if (read.step() != SQLITE_ROW || read.isNull(1) ||
        read.integer(1) != static_cast<std::int64_t>(value.type)) {
        return false;
    }
    if (value.isDword()) {
        return read.isInteger(2) && read.integer(2) == value.dword;
    }
    // The bytes are compared as stored, so a stored "ab", NUL, "cd" does not match "ab", even
    // though readValue returns it as "ab".
    return read.isText(2) && read.utf8(2) == value.text.toUtf8();
}

Hive::WriteOutcome Hive::writeToKey(const QString& key, const QString& name, const RegValue& value,
                                    bool create) {
    // Size and name limits are checked before the database is touched at all.
    if (const QString problem = ValueLimitProblem(name, value); !problem.isEmpty()) {
        db_.setError(problem);
        return WriteOutcome::failed;
    }
    // When the key must already exist, only read access is required at this point.
    if (!ready(create ? Access::write : Access::read)) {
        return WriteOutcome::failed;
    }
    // An equal stored value is reported as unchanged before any write transaction begins, and
    // wrote() then counts no change and calls no hook.
    if (holdsValue(key, name, value)) {
        return WriteOutcome::unchanged;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::write);
    if (!transaction.begun()) {
        return WriteOutcome::failed;
    }
    const std::optional<std::int64_t> keyId = resolveKey(key, create);
    // The transaction is committed only when both the key and the value steps succeed.
    return keyId && upsertValue(*keyId, name, value) && transaction.commit() ? WriteOutcome::written
                                                                             : WriteOutcome::failed;
}

bool Hive::wrote(WriteOutcome outcome, const QString& key) {
    // An unchanged outcome returns true without going through changed().
    return outcome == WriteOutcome::unchanged || changed(outcome == WriteOutcome::written, key);
}

bool Hive::writeValue(const QString& key, const QString& name, const RegValue& value) {
    return wrote(writeToKey(key, name, value, true), key);
}

bool Hive::writeValueIfKeyExists(const QString& key, const QString& name, const RegValue& value) {
    return wrote(writeToKey(key, name, value, false), key);
}

bool Hive::ensureKey(const QString& key) {
    return changed(ensureKeyExists(key), key);
}

bool Hive::ensureKeyExists(const QString& key) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::write)) {
        return false;
    }
    // An existing key succeeds without a transaction. ensureKey still passes the success to
    // changed(), which counts watches and calls the hook.
    if (findKey(*path)) {
        return true;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::write);
    return transaction.begun() && createKey(*path) && transaction.commit();
}

bool Hive::readSubKeys(std::int64_t keyId, QList<std::pair<std::int64_t, QString>>& subKeys) {
    SqliteStatement list = db_.statement(HiveSql::listSubKeys);
    list.bind(1, keyId);
    int result = list.step();
    for (; result == SQLITE_ROW; result = list.step()) {
        subKeys.append({list.integer(0), list.text(1)});
    }
    if (result != SQLITE_DONE) {
        db_.takeSqliteError();
        return false;
    }
    return true;
}

bool Hive::listSubKeys(const QString& key, QStringList& names) {
    names.clear();
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    const std::optional<std::int64_t> keyId = transaction.begun() ? findKey(*path) : std::nullopt;
    QList<std::pair<std::int64_t, QString>> subKeys;
    // Even a read transaction must commit for the listing to count.
    if (!keyId || !readSubKeys(*keyId, subKeys) || !transaction.commit()) {
        return false;
    }
    // The subkey ids read by readSubKeys are dropped; callers get only the names.
    names.reserve(subKeys.size());
    for (const auto& subKey : subKeys) {
        names.append(subKey.second);
    }
    return true;
}

bool Hive::countSubKeys(const QString& key, qsizetype& count) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    const std::optional<std::int64_t> keyId = transaction.begun() ? findKey(*path) : std::nullopt;
    if (!keyId) {
        return false;
    }
    SqliteStatement counting = db_.statement(HiveSql::countSubKeys);
    counting.bind(1, *keyId);
    if (counting.step() != SQLITE_ROW) {
        db_.takeSqliteError();
        return false;
    }
    count = qsizetype(counting.integer(0));
    return transaction.commit();
}

bool Hive::readValues(std::int64_t keyId, QList<NamedRegValue>& values) {
    SqliteStatement list = db_.statement(HiveSql::listValues);
    list.bind(1, keyId);
    int result = list.step();
    for (; result == SQLITE_ROW; result = list.step()) {
        values.append({list.text(0), DecodeValue(list, 1)});
    }
    if (result != SQLITE_DONE) {
        db_.takeSqliteError();
        return false;
    }
    return true;
}

bool Hive::listValues(const QString& key, QList<NamedRegValue>& values) {
    values.clear();
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    const std::optional<std::int64_t> keyId = transaction.begun() ? findKey(*path) : std::nullopt;
    if (!keyId || !readValues(*keyId, values) || !transaction.commit()) {
        // Cleared on failure, so a caller never sees a partial list.
        values.clear();
        return false;
    }
    return true;
}

// One row per value, and one for each subkey without values, in the subkeys' order.
bool Hive::readSubKeyRows(std::int64_t keyId, const SubKeyVisitor& visit) {
    SqliteStatement list = db_.statement(HiveSql::listSubKeyValues);
    list.bind(1, keyId);
    std::int64_t currentId = 0;
    bool any = false;
    SubKeyValues subKey;
    int result = list.step();
    for (; result == SQLITE_ROW; result = list.step()) {
        // Rows arrive grouped by subkey id, and a new id closes the previous group. For example,
        // rows (5, a, x), (5, a, y), (7, b, NULL) give subkey a with values x and y, then subkey b
        // with none.
        if (!any || list.integer(0) != currentId) {
            if (any) {
                visit(subKey);
            }
            any = true;
            currentId = list.integer(0);
            subKey.name = list.text(1);
            subKey.values.clear();
        }
        // A NULL value name marks a subkey that has no values.
        if (!list.isNull(2)) {
            subKey.values.append({list.text(2), DecodeValue(list, 3)});
        }
    }
    if (result != SQLITE_DONE) {
        db_.takeSqliteError();
        return false;
    }
    if (any) {
        // The last group is visited after the loop, since no further row closes it.
        visit(subKey);
    }
    return true;
}

bool Hive::subKeysMadeInOrder(std::int64_t keyId, const NameBefore& before, bool& inOrder) {
    SqliteStatement list = db_.statement(HiveSql::listSubKeyNamesByAge);
    list.bind(1, keyId);
    std::string previous;
    bool any = false;
    inOrder = true;
    int result = list.step();
    for (; result == SQLITE_ROW; result = list.step()) {
        const QByteArrayView name = list.utf8(0);
        // The check stops at the first name that comes before the one made just before it.
        // Returning true with inOrder false means the names need sorting, not that anything
        // failed.
        if (any && before(name, QByteArrayView(previous.data(), qsizetype(previous.size())))) {
            inOrder = false;
            return true;
        }
        any = true;
        previous.assign(name.data(), std::size_t(name.size()));
    }
    if (result != SQLITE_DONE) {
        db_.takeSqliteError();
        return false;
    }
    return true;
}

bool Hive::readSubKeysByAge(std::int64_t keyId, const InPlaceVisitor& visit,
                            const QString& onlyValue) {
    // The single-value query has a second parameter, and it is bound only for that query.
    SqliteStatement list = db_.statement(onlyValue.isEmpty() ? HiveSql::listSubKeyValuesByAge
                                                             : HiveSql::listSubKeyValueByAge);
    list.bind(1, keyId);
    if (!onlyValue.isEmpty())
        list.bind(2, onlyValue);
    std::int64_t currentId = 0;
    bool any = false;
    SubKeyInPlace subKey;
    int result = list.step();
    for (; result == SQLITE_ROW; result = list.step()) {
        if (!any || list.integer(0) != currentId) {
            if (any)
                visit(subKey);
            any = true;
            currentId = list.integer(0);
            subKey.id = currentId;
            const QByteArrayView name = list.utf8(1);
            subKey.name.assign(name.data(), std::size_t(name.size()));
            // Slots are reused from 0, so the visitor must read only the first `count` values.
            subKey.count = 0;
        }
        if (!list.isNull(2))
            DecodeInPlace(list, 2, NextValue(subKey));
    }
    if (result != SQLITE_DONE) {
        db_.takeSqliteError();
        return false;
    }
    if (any)
        visit(subKey);
    return true;
}

bool Hive::readSubKeysSorted(std::int64_t keyId, const NameBefore& before,
                             const InPlaceVisitor& visit, const QString& onlyValue) {
    std::vector<std::pair<std::string, std::int64_t>> keys;
    {
        SqliteStatement list = db_.statement(HiveSql::listSubKeyIds);
        list.bind(1, keyId);
        int result = list.step();
        for (; result == SQLITE_ROW; result = list.step()) {
            const QByteArrayView name = list.utf8(1);
            keys.emplace_back(std::string(name.data(), std::size_t(name.size())), list.integer(0));
        }
        if (result != SQLITE_DONE) {
            db_.takeSqliteError();
            return false;
        }
    }
    // Equal names keep the order in which their keys were made.
    std::sort(keys.begin(), keys.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    // The keys are sorted by id first, then stably by name. For ids 9 "b", 3 "a" and 5 "a" the
    // order becomes (3, a), (5, a), (9, b).
    std::stable_sort(keys.begin(), keys.end(), [&before](const auto& a, const auto& b) {
        return before(QByteArrayView(a.first.data(), qsizetype(a.first.size())),
                      QByteArrayView(b.first.data(), qsizetype(b.first.size())));
    });
    SubKeyInPlace subKey;
    for (const auto& [name, id] : keys) {
        subKey.id = id;
        // The name is copied into the reused string before the key's values are read.
        subKey.name = name;
        if (!readValuesInPlace(id, subKey, onlyValue))
            return false;
        visit(subKey);
    }
    return true;
}

bool Hive::readValuesInPlace(std::int64_t keyId, SubKeyInPlace& subKey, const QString& onlyValue) {
    SqliteStatement values =
        db_.statement(onlyValue.isEmpty() ? HiveSql::listValuesInPlace : HiveSql::listValueInPlace);
    values.bind(1, keyId);
    if (!onlyValue.isEmpty())
        values.bind(2, onlyValue);
    subKey.count = 0;
    int result = values.step();
    for (; result == SQLITE_ROW; result = values.step())
        DecodeInPlace(values, 0, NextValue(subKey));
    if (result != SQLITE_DONE) {
        db_.takeSqliteError();
        return false;
    }
    return true;
}

bool Hive::readSubKeyInPlace(std::int64_t id, SubKeyInPlace& subKey) {
    if (!ready(Access::read))
        return false;
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    if (!transaction.begun())
        return false;
    {
        SqliteStatement key = db_.statement(HiveSql::keyById);
        key.bind(1, id);
        const int found = key.step();
        if (found != SQLITE_ROW) {
            if (found != SQLITE_DONE)
                db_.takeSqliteError();
            else
                db_.setError(QStringLiteral("the key is gone"));
            // A key that has disappeared since its id was taken is reported as "the key is gone".
            return false;
        }
        const QByteArrayView name = key.utf8(1);
        subKey.id = id;
        subKey.name.assign(name.data(), std::size_t(name.size()));
    }
    return readValuesInPlace(id, subKey) && transaction.commit();
}

bool Hive::visitSubKeysInOrder(const QString& key, const NameBefore& before,
                               const InPlaceVisitor& visit, const QString& onlyValue) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read))
        return false;
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    const std::optional<std::int64_t> keyId = transaction.begun() ? findKey(*path) : std::nullopt;
    bool inOrder = true;
    // When the subkeys were made in the wanted order, one query reads them in order of age.
    // Otherwise they are sorted in memory and their values are read one key at a time.
    if (!keyId || !subKeysMadeInOrder(*keyId, before, inOrder))
        return false;
    const bool read = inOrder ? readSubKeysByAge(*keyId, visit, onlyValue)
                              : readSubKeysSorted(*keyId, before, visit, onlyValue);
    return read && transaction.commit();
}

bool Hive::readSubKeyValues(const QString& key, QList<SubKeyValues>& subKeys) {
    subKeys.clear();
    if (!visitSubKeyValues(key,
                           [&subKeys](const SubKeyValues& subKey) { subKeys.append(subKey); })) {
        // Cleared on failure, as in listValues.
        subKeys.clear();
        return false;
    }
    return true;
}

bool Hive::visitSubKeyValues(const QString& key, const SubKeyVisitor& visit) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    const std::optional<std::int64_t> keyId = transaction.begun() ? findKey(*path) : std::nullopt;
    return keyId && readSubKeyRows(*keyId, visit) && transaction.commit();
}

std::optional<HiveStamp> Hive::stamp(const QString& key) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read))
        return std::nullopt;
    // A watch is added the first time a folded path is stamped and is kept afterwards. Its change
    // count starts at 0.
    auto watch = std::find_if(watches_.begin(), watches_.end(),
                              [&path](const Watch& w) { return w.folded == path->folded; });
    if (watch == watches_.end())
        watch = watches_.insert(watches_.end(), Watch{path->folded, 0});
    std::optional<HiveStamp> stamp = db_.stamp();
    // The stamp carries this hive's own count of changes at or below the path.
    if (stamp)
        stamp->ownChanges = watch->changes;
    return stamp;
}

bool Hive::deleteKey(const QString& key) {
    return changed(deleteKeyTree(key), key, Reach::subtree);
}

bool Hive::deleteKeyTree(const QString& key) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return false;
    }
    if (path->isRoot()) {
        db_.setError(QStringLiteral("the root key cannot be deleted"));
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::write);
    if (!transaction.begun() || !findKey(*path)) {
        return false;
    }
    // The recent-key cache is cleared, as the cached key may be among those deleted.
    db_.recentKey() = {};
    // Descendants of "a\b" have folded paths from "a\b\" up to, but not including, "a\b]". "]"
    // (0x5D) is the character right after "\" (0x5C), so this range holds every deeper path and
    // nothing else.
    const QString below = path->folded + QLatin1Char('\\');
    const QString beyond = path->folded + QLatin1Char(']');
    // Values are deleted before the keys that hold them.
    for (const HiveSql sql : {HiveSql::deleteTreeValues, HiveSql::deleteTreeKeys}) {
        SqliteStatement remove = db_.statement(sql);
        remove.bind(1, path->folded).bind(2, below).bind(3, beyond);
        if (!remove.run()) {
            db_.takeSqliteError();
            return false;
        }
    }
    return transaction.commit();
}

bool Hive::deleteValue(const QString& key, const QString& name) {
    return changed(deleteOneValue(key, name, true), key);
}

bool Hive::deleteValueIfPresent(const QString& key, const QString& name) {
    return changed(deleteOneValue(key, name, false), key);
}

bool Hive::deleteOneValue(const QString& key, const QString& name, bool missingIsFailure) {
    if (!ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::write);
    // Reset so that the flag reflects only this call's lookup.
    keyMissing_ = false;
    const std::optional<std::int64_t> keyId =
        transaction.begun() ? resolveKey(key, false) : std::nullopt;
    if (!keyId) {
        // Without missingIsFailure a missing key counts as success. A path that does not parse, or
        // a database failure, still fails.
        return !missingIsFailure && keyMissing_;
    }
    SqliteStatement remove = db_.statement(HiveSql::deleteValue);
    remove.bind(1, *keyId).bind(2, FoldName(name));
    if (!remove.run()) {
        db_.takeSqliteError();
        return false;
    }
    // No row deleted means the value was not there.
    if (missingIsFailure && db_.changes() == 0) {
        db_.setError(QStringLiteral("the key \"%1\" has no value \"%2\"").arg(key, name));
        return false;
    }
    return transaction.commit();
}

bool Hive::storedPath(const QString& key, QString& stored) {
    const std::optional<KeyPath> path = parsePath(key);
    if (!path || !ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    std::optional<std::int64_t> keyId = transaction.begun() ? findKey(*path) : std::nullopt;
    QStringList names;
    // Every key has one parent, so a walk up that meets a key twice goes round a cycle.
    QSet<std::int64_t> passed;
    while (keyId) {
        if (passed.contains(*keyId)) {
            // A walk up that meets the same key twice goes round a cycle and reports the hive as
            // damaged.
            return keysInACycle();
        }
        passed.insert(*keyId);
        SqliteStatement row = db_.statement(HiveSql::keyById);
        row.bind(1, *keyId);
        if (row.step() != SQLITE_ROW) {
            db_.takeSqliteError();
            return false;
        }
        // A NULL parent marks the root. Its name is not added, so the root's stored path is empty.
        if (row.isNull(0)) {
            break;
        }
        names.prepend(row.text(1));
        keyId = row.integer(0);
    }
    // keyId is empty only when findKey failed at the start.
    if (!keyId || !transaction.commit()) {
        return false;
    }
    // The names are joined as they are stored, in their stored case, rather than in the form the
    // caller gave.
    stored = names.join(QLatin1Char('\\'));
    return true;
}

// Depth first without recursion, with one path that grows and shrinks: a deep tree costs
// neither stack nor a copy of its path per level.
bool Hive::visitFrom(std::int64_t keyId, QString path, const KeyVisitor& visit) {
    struct Level {
        QList<std::pair<std::int64_t, QString>> subKeys;
        qsizetype next = 0;
        qsizetype pathSize = 0;
    };
    std::vector<Level> levels;
    // The keys from the first down to the one entered last. Every key has one parent, so a walk
    // down meets a key twice only on its own way down: its keys' parents form a cycle.
    std::vector<std::int64_t> way;
    QSet<std::int64_t> onTheWay;
    // Each key is checked against the cycle, its values and subkeys are read, and then it is
    // visited; its level is pushed only after that.
    const auto enter = [&](std::int64_t id) {
        if (onTheWay.contains(id)) {
            return keysInACycle();
        }
        way.push_back(id);
        onTheWay.insert(id);
        QList<NamedRegValue> values;
        // pathSize remembers the path's length at this key, so each subkey's name replaces the
        // previous one by truncation.
        Level level{{}, 0, path.size()};
        if (!readValues(id, values) || !readSubKeys(id, level.subKeys)) {
            return false;
        }
        visit(path, values);
        levels.push_back(std::move(level));
        return true;
    };
    if (!enter(keyId)) {
        return false;
    }
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.subKeys.size()) {
            levels.pop_back();
            // Leaving a level takes its key off the way, so a key met again on another branch is
            // not mistaken for a cycle.
            onTheWay.remove(way.back());
            way.pop_back();
            continue;
        }
        // The pair is copied, because enter() pushes onto levels and may move the Level this
        // reference points to.
        const auto [subKeyId, name] = level.subKeys[level.next++];
        path.truncate(level.pathSize);
        // Below the root the path starts empty and gets no leading backslash.
        if (!path.isEmpty()) {
            path += QLatin1Char('\\');
        }
        path += name;
        if (!enter(subKeyId)) {
            return false;
        }
    }
    return true;
}

bool Hive::keysInACycle() {
    db_.setError(
        QStringLiteral("the hive %1 is damaged: its keys' parents form a cycle").arg(file()));
    return false;
}

bool Hive::visitTree(const QString& key, const KeyVisitor& visit) {
    QString stored;
    if (!ready(Access::read)) {
        return false;
    }
    HiveTransaction transaction(db_, HiveTransaction::Kind::read);
    if (!transaction.begun() || !storedPath(key, stored)) {
        return false;
    }
    // storedPath succeeded, which means the key parsed, so dereferencing the parse is sound here.
    const std::optional<std::int64_t> keyId = findKey(*KeyPath::parse(key));
    return keyId && visitFrom(*keyId, stored, visit) && transaction.commit();
}

bool Hive::ready(Access access) {
    // A failed statement may have ended the transaction early; then no later change of it may
    // land on its own.
    if (openTransactions_ > 0 && !db_.inTransaction()) {
        if (!transactionFailed_) {
            // Only the first refusal sets this error, so the failure that caused it stays as the
            // last error reported.
            db_.setError(QStringLiteral("the change was abandoned: an earlier write in it failed"));
        }
        transactionFailed_ = true;
        return false;
    }
    return db_.open(access);
}

bool Hive::changed(bool ok, const QString& key, Reach reach) {
    // A failure inside a Hive::Transaction marks the nest failed, and commit() then refuses.
    if (!ok && openTransactions_ > 0) {
        transactionFailed_ = true;
    }
    // A failed write may still have changed something inside a transaction: it counts too.
    if (!watches_.empty()) {
        const std::optional<KeyPath> path = KeyPath::parse(key);
        for (Watch& watch : watches_) {
            // A change is counted for every watch when the key does not parse. Otherwise it counts
            // when the key is at or below the watch, or, for a subtree delete, when the watch lies
            // below the key. For example, a write to "a\b" counts for watch "a", and deleting "a"
            // counts for watch "a\b".
            if (!path || atOrBelow(path->folded, watch.folded) ||
                (reach == Reach::subtree && atOrBelow(watch.folded, path->folded)))
                ++watch.changes;
        }
    }
    // The hook runs only on success; inside a Hive::Transaction it also runs at the outermost
    // commit.
    if (ok && changeHook_) {
        changeHook_();
    }
    return ok;
}

// A transaction that could not begin (the hive busy, or not writable) still counts as open, so
// that no write made inside it lands on its own.
Hive::Transaction::Transaction(Hive& hive) : hive_(hive) {
    if (hive_.ready(Access::write)) {
        transaction_ = std::make_unique<HiveTransaction>(hive_.db_, HiveTransaction::Kind::write);
    }
    // Only the outermost transaction clears the failure flag; nested ones inherit it.
    if (hive_.openTransactions_++ == 0) {
        hive_.transactionFailed_ = false;
    }
    // A transaction that did not begin marks the whole nest failed, so no write inside it lands on
    // its own.
    if (!begun()) {
        hive_.transactionFailed_ = true;
    }
}

Hive::Transaction::~Transaction() {
    // Counting down here lets ready() and commit() tell nested transactions from the outermost
    // one.
    --hive_.openTransactions_;
    // An outermost transaction that was not committed is rolled back as transaction_ goes.
}

bool Hive::Transaction::commit() {
    // A transaction that never began, or one already committed, cannot commit again.
    if (!begun() || committed_) {
        return false;
    }
    // The failure that made it fail is left as the last error.
    if (hive_.transactionFailed_ || !hive_.db_.inTransaction()) {
        hive_.transactionFailed_ = true;
        return false;
    }
    // The change hook runs only when the outermost transaction commits.
    const bool outermost = hive_.openTransactions_ == 1;
    committed_ = transaction_->commit();
    if (!committed_) {
        hive_.transactionFailed_ = true;
        return false;
    }
    if (outermost && hive_.changeHook_) {
        hive_.changeHook_();
    }
    return true;
}

} // namespace dvx
