#pragma once

#include "store/registry/hive.h"

namespace dvx {

// Gives every stored session record with its values as stored, in record order (see
// InRecordOrder), all from one state of the hive; a long log is never held whole, and the first
// record comes at once. False when the hive cannot be read; a log without a Sessions key yet has
// no records. With `onlyValue` (a value's name in capitals), each record comes with that value
// alone.
bool VisitStoredRecords(Hive& hive, const Hive::InPlaceVisitor& visit,
                        const QString& onlyValue = {});

} // namespace dvx
