#pragma once

#include <QByteArray>
#include <QString>

namespace dvx {

// The hive file as one text however its path is written: relative or absolute, through
// symbolic links or "..", whether the file exists yet or not. The longest part of the path that
// exists is resolved; the rest is only cleaned.
QString ResolvedHivePath(const QString& hiveFile);

// The name under which the program that runs on a hive answers a second start on it: one per
// user and resolved hive path, short enough for a socket's address.
QByteArray InstanceChannelName(const QString& hiveFile);

} // namespace dvx
