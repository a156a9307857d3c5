/*
 * Gives a hive path one spelling by resolving its longest existing prefix, then names a per-user
 * channel from it: the uid and the first 32 hex digits of the spelling's SHA-256.
 */
#include "app/hive_identity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace dvx {

QString ResolvedHivePath(const QString& hiveFile) {
    const QString absolute = QDir::cleanPath(QFileInfo(hiveFile).absoluteFilePath());
    QString existing = absolute;
    QString rest;
    while (true) {
        const QString resolved = QFileInfo(existing).canonicalFilePath();
        if (!resolved.isEmpty())
            return QDir::cleanPath(resolved + rest);
        // One component is trimmed per pass: for /a/link/new/hive.db where only /a/link exists,
        // the third pass resolves it and /new/hive.db is put back behind, cleaned.
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return absolute;
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
}

QByteArray InstanceChannelName(const QString& hiveFile) {
    const QByteArray digest =
        QCryptographicHash::hash(ResolvedHivePath(hiveFile).toUtf8(), QCryptographicHash::Sha256);
    return "dorvantix/" + QByteArray::number(::getuid()) + '/' + digest.toHex().left(32);
}

} // namespace dvx
