#pragma once

#include "store/registry/regedit_parser.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace dvx {

// An import may make the hive grow by at most this many times the size of its file, plus
// kImportGrowthAllowance: every key keeps its whole path (to be found by it in one look-up), so a
// file of a few very deep paths would otherwise take hundreds of times its size.
inline constexpr std::int64_t kImportGrowthFactor = 8;
inline constexpr std::int64_t kImportGrowthAllowance = 1024 * 1024;

// What the keys and values the changes make would take in the hive, at most: each key made
// (every key named and each of its parents, counted once) with its path and name stored twice
// (the row and its look-up), each value with its name twice and its data.
std::int64_t ImportGrowth(const QList<RegeditChange>& changes);

// Why a file of `fileSize` bytes with these changes is refused before anything is written;
// empty when it may be imported.
QString ImportGrowthProblem(const QList<RegeditChange>& changes, std::int64_t fileSize);

} // namespace dvx
