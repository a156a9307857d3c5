#include "store/registry/import_growth.h"

#include "store/registry/key_path.h"
#include "store/registry/reg_limits.h"

#include <QSet>
#include <algorithm>

namespace dvx {

namespace {

// The paths that the changes make keys of, folded, each once, in sorted order: then a path's
// keys that its predecessor does not already make are those after the names they share.
QStringList MadeKeyPaths(const QList<RegeditChange>& changes) {
    QSet<QString> paths;
    for (const RegeditChange& change : changes) {
        if (change.kind == RegeditChange::Kind::ensureKey ||
            change.kind == RegeditChange::Kind::setValue) {
            paths.insert(FoldName(change.key));
        }
    }
    QStringList sorted(paths.begin(), paths.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Where the names that the path shares with the one before it in sorted order end: its keys
// from there on are made by it. (A path may count a name that an earlier one than the one before
// it made as well: the growth is an upper bound.)
qsizetype SharedNamesEnd(const QString& previous, const QString& path) {
    qsizetype same = 0;
    while (same < previous.size() && same < path.size() && previous[same] == path[same]) {
        ++same;
    }
    if (same == previous.size() && same < path.size() && path[same] == QLatin1Char('\\')) {
        return same + 1;
    }
    return QStringView(path).left(same).lastIndexOf(QLatin1Char('\\')) + 1;
}

} // namespace

std::int64_t ImportGrowth(const QList<RegeditChange>& changes) {
    std::int64_t growth = 0;
    const QStringList paths = MadeKeyPaths(changes);
    QString previous;
    for (const QString& path : paths) {
        qsizetype start = SharedNamesEnd(previous, path);
        while (start < path.size()) {
            qsizetype stop = path.indexOf(QLatin1Char('\\'), start);
            stop = stop < 0 ? path.size() : stop;
            growth += 2 * (Utf8Size(QStringView(path).left(stop)) +
                           Utf8Size(QStringView(path).sliced(start, stop - start)));
            start = stop + 1;
        }
        previous = path;
    }
    for (const RegeditChange& change : changes) {
        if (change.kind == RegeditChange::Kind::setValue) {
            growth += 2 * Utf8Size(change.name) + Utf8Size(change.value.text) + 4;
        }
    }
    return growth;
}

QString ImportGrowthProblem(const QList<RegeditChange>& changes, std::int64_t fileSize) {
    const std::int64_t allowed = kImportGrowthFactor * fileSize + kImportGrowthAllowance;
    const std::int64_t growth = ImportGrowth(changes);
    if (growth <= allowed) {
        return {};
    }
    return QStringLiteral("the file's keys and values would take about %1 MB in the hive, more "
                          "than %2 times the file's size and 1 MB; such long key paths are not "
                          "accepted")
        .arg((growth + 1024 * 1024 - 1) / (1024 * 1024))
        .arg(kImportGrowthFactor);
}

} // namespace dvx
