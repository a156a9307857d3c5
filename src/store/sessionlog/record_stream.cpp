#include "store/sessionlog/record_stream.h"

#include "store/sessionlog/record_names.h"
#include "store/settings/store_keys.h"

namespace dvx {

bool VisitStoredRecords(Hive& hive, const Hive::InPlaceVisitor& visit, const QString& onlyValue) {
    const auto before = [](QByteArrayView a, QByteArrayView b) { return RecordNameBefore(a, b); };
    if (hive.visitSubKeysInOrder(kSessionsKey, before, visit, onlyValue))
        return true;
    // A log without a Sessions key yet has no records.
    RegValue sessions;
    return hive.readValue(kSessionsKey, QString(), sessions) == Hive::Lookup::noKey;
}

} // namespace dvx
