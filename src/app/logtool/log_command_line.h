#pragma once

#include "store/history/history_export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace dvx {

// What the command line asks for.
struct LogRequest {
    enum class What { sessions, periods, budget };
    What what = What::sessions;
    ExportFormat format = ExportFormat::text;
    // Sessions that started from the first day up to and including the last; unbounded when
    // not given.
    std::optional<QDate> from;
    std::optional<QDate> to;
    // The periods' start day; the program's own when not given.
    std::optional<int> startDay;
    // Only the period that holds this day; `today` asks for the one running now.
    std::optional<QDate> at;
    bool today = false;
    // The budget command's exit status answers whether the period stays within its budget.
    bool check = false;
    QString hive;
    bool help = false;
    bool version = false;
};

// The request, or the message that says what is wrong with the line. `args` are the arguments
// after the program's name.
std::variant<LogRequest, QString> ParseLogCommandLine(const QStringList& args);

extern const char* const kLogToolHelp;
extern const char* const kLogToolVersion;

} // namespace dvx
