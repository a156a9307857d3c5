#pragma once

#include "store/registry/hive_check_record.h"
#include "store/registry/window_priority.h"

namespace dvx {

// What the connections that one program opens to its hive share: the record of the hive files
// found healthy, so that a long log is checked page by page once rather than by each connection,
// and the window's priority, which background work on the hive yields to. The program makes one
// where it opens its hive and hands it to every connection it opens besides; it outlives them.
struct HiveSharing {
    HiveCheckRecord checks;
    WindowPriority window;
};

} // namespace dvx
