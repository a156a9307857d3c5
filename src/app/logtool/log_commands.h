#pragma once

#include "app/logtool/log_command_line.h"
#include "metering/regional_settings.h"
#include "store/registry/hive.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace dvx {

// How a command ended: the messages for standard error and the exit status, or the output lost.
struct LogCommandResult {
    QString errors;
    int status = 0;
    // The output could not be written; the command stopped there.
    bool outputLost = false;
};

// Takes the command's output a piece at a time as it is made; false when it could not be
// written.
using LogOutput = std::function<bool(const QString&)>;

// Runs the sessions, periods or budget command over a hive opened for reading only, writing
// its output as it goes: the sessions a few at a time, read straight from the hive, and the
// periods from running sums; `now` places the running period. The hive's texts are read in its own
// format; `local`, the locale's, serves a hive that records none and whose texts do not tell.
LogCommandResult RunLogCommand(const LogRequest& request, Hive& hive, const RegionalSettings& local,
                               const QDateTime& now, const LogOutput& out);

} // namespace dvx
