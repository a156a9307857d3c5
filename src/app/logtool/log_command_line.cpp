/*
 * Turns the log tool's arguments into a LogRequest, or into the one error text that explains why
 * they cannot be used, and holds the tool's help and version texts. Help and version are answered
 * before anything else is checked. Otherwise the parser rejects repeated options, an empty hive
 * name, a missing or unknown command and an unknown format. It also rejects any option given to a
 * command it does not belong to, malformed days, a reversed --from/--to range and a start day out
 * of range. The first failing check's text is returned, so later problems stay unreported until it
 * is put right.
 */
#include "app/logtool/log_command_line.h"

#include "metering/periods/billing_period.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace dvx {

// The pairings of options with commands stated here are the same ones ParseLogCommandLine
// enforces: --from and --to only with sessions, --at and --today only with periods, --check only
// with budget, and --start-day anywhere but sessions.
const char* const kLogToolHelp =
    R"(Usage: dorvantix-log [--hive FILE] sessions [--from YYYY-MM-DD] [--to YYYY-MM-DD]
                     [--format text|csv|json]
       dorvantix-log [--hive FILE] periods [--start-day N] [--at YYYY-MM-DD | --today]
                     [--format text|csv|json]
       dorvantix-log [--hive FILE] budget [--start-day N] [--check] [--format text|csv|json]
       dorvantix-log --help | --version

Prints the Dorvantix session log, or its billing periods, for scripts and spreadsheets. It
only reads the hive, never changes it, and may run while Dorvantix runs.

Commands:
  sessions            Every recorded session, oldest first.
  periods             The billing periods from the first session's to the running one, oldest
                      first, with the calls, seconds and cost of each, and for the running
                      period what it will come to at its end if calls go on as so far.
  budget              The running period against the budget set in History (PeriodBudget):
                      the budget, the cost so far, the estimate at the period's end and the
                      state (within, over-pace, nearly-spent or spent).

Options:
  --from YYYY-MM-DD   Only sessions that started on that day or later.
  --to YYYY-MM-DD     Only sessions that started on that day or earlier.
  --start-day N       Periods start at 00:00 on day N (1 to 28) of each month; without it, on
                      the day Dorvantix is set to (PeriodStartDay, the 1st unless changed).
  --at YYYY-MM-DD     Only the period that holds that day.
  --today             Only the period running now.
  --check             With budget: the exit status answers instead: 0 within the budget (or
                      none set), 1 when the estimate goes over it, 2 when it is spent.
  --format FORMAT     text: a table in your locale (the default); csv: RFC 4180 CSV in UTF-8
                      with a header row; json: an array of objects.
  --hive FILE         Uses FILE as the hive. Without it the hive is the file named by the
                      environment variable DORVANTIX_HIVE, else
                      $XDG_DATA_HOME/dorvantix/hive.db (~/.local/share/dorvantix/hive.db).
  --help              Shows this text.
  --version           Shows the version.

CSV and JSON hold, for sessions: start,stop,seconds,cost,connection,description
and for periods: start,end,calls,seconds,cost,estimated_seconds,estimated_cost
Times are local ISO 8601 with their offset from UTC (2026-12-11T04:27:33+00:00, so that the
two 01:30s of an autumn clock change differ), a period's start and end are days
(YYYY-MM-DD, the end being the first day of the next period), costs are decimals with a point
and two decimals whatever the locale, and the estimates are empty (null in JSON) for every
period but the running one.

The hive's texts are read in the regional format the hive records, whatever your locale. A
stored session that cannot be read (a value missing, a text that is not a date or an amount, a
negative charge or call time) or that starts in the future is named on standard error with its
key and the reason, and left out of the output and its sums; a stored PeriodStartDay outside 1
to 28 is named too, and the 1st taken. In CSV a description or connection name that begins
with =, +, -, @, a tab or a carriage return gets a ' in front, so that no spreadsheet runs it.

Exit status: 0 when the output is whole, 1 when something stored was named on standard error
(the output is then incomplete), 2 for a wrong command line or a hive that cannot be used, 3
when the output could not be written (a full disk, a closed pipe).
)";

const char* const kLogToolVersion = DORVANTIX_VERSION;

namespace {

// Exactly one positional word must name a command. Two words such as "sessions periods", or an
// unknown word, give nullopt, which the caller reports as "cannot understand" with all the words
// joined.
std::optional<LogRequest::What> CommandNamed(const QStringList& command) {
    if (command.size() != 1)
        return std::nullopt;
    if (command[0] == QLatin1String("sessions"))
        return LogRequest::What::sessions;
    if (command[0] == QLatin1String("periods"))
        return LogRequest::What::periods;
    if (command[0] == QLatin1String("budget"))
        return LogRequest::What::budget;
    return std::nullopt;
}

// The pattern lets only the zero-padded YYYY-MM-DD shape through before the date itself is
// checked. So 2026-02-30 matches the pattern but fails isValid, and both cases give nullopt.
std::optional<QDate> IsoDay(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

// The checks run in a fixed order and the first failure returns at once. An empty variant
// alternative never occurs: every path ends in either a filled LogRequest or an error text.
std::variant<LogRequest, QString> ParseLogCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows the help."));
    const QCommandLineOption hive(QStringLiteral("hive"), QStringLiteral("The hive file."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("First day."),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Last day."),
                                QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("Output form."),
                                    QStringLiteral("FORMAT"));
    const QCommandLineOption startDay(QStringLiteral("start-day"),
                                      QStringLiteral("The periods' start day."),
                                      QStringLiteral("N"));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption at(QStringLiteral("at"), QStringLiteral("A day of the period."),
                                QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("The running period."));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Answers by status."));
    parser.addOptions({help, version, hive, from, to, format, startDay, at, today, check});
    // QCommandLineParser takes the first element as the program's name, so one is put in front of
    // the caller's arguments. An unknown option or a missing value makes parse fail, and the
    // parser's own error text is returned.
    if (!parser.parse(QStringList{QStringLiteral("dorvantix-log")} + args))
        return parser.errorText();
    LogRequest request;
    // Help wins when both are given. Nothing else is checked on this path, so "--help bogus" still
    // succeeds as a help request.
    if (parser.isSet(help) || parser.isSet(version)) {
        request.help = parser.isSet(help);
        request.version = !request.help;
        return request;
    }
    // The parser keeps every repetition of an option and value() would silently return the last
    // one, so "--from 2026-01-01 --from 2026-02-01" is refused instead. --today and --check take
    // no value and are not in this list.
    for (const QCommandLineOption* option : {&hive, &from, &to, &format, &startDay, &at}) {
        if (parser.values(*option).size() > 1)
            return QStringLiteral("--%1 is given more than once").arg(option->names().first());
    }
    if (parser.isSet(hive)) {
        request.hive = parser.value(hive);
        // This catches "--hive=" or an empty quoted argument, which would otherwise leave the hive
        // unnamed.
        if (request.hive.isEmpty())
            return QStringLiteral("--hive needs a file name");
    }
    const QStringList command = parser.positionalArguments();
    if (command.isEmpty())
        return QStringLiteral("no command given");
    const std::optional<LogRequest::What> what = CommandNamed(command);
    if (!what)
        return QStringLiteral("cannot understand \"%1\"").arg(command.join(QLatin1Char(' ')));
    request.what = *what;
    if (parser.isSet(format)) {
        const std::optional<ExportFormat> named = ExportFormatNamed(parser.value(format));
        if (!named)
            return QStringLiteral("unknown format \"%1\" (text, csv or json)")
                .arg(parser.value(format));
        request.format = *named;
    }
    // These two flags decide which options are allowed. The budget command is neither, so --from,
    // --to and --at are all refused for it.
    const bool sessions = request.what == LogRequest::What::sessions;
    const bool periods = request.what == LogRequest::What::periods;
    for (const QCommandLineOption* option : {&from, &to, &at}) {
        if (!parser.isSet(*option))
            continue;
        const QString name = option->names().first();
        // --at must come with periods, while --from and --to must come with sessions. The error
        // message names the command the option belongs to, not the one that was given.
        if (option == &at ? !periods : !sessions)
            return QStringLiteral("--%1 belongs to the %2 command")
                .arg(name, option == &at ? QStringLiteral("periods") : QStringLiteral("sessions"));
        const std::optional<QDate> day = IsoDay(parser.value(*option));
        if (!day)
            return QStringLiteral("--%1 \"%2\" is not a day of the form YYYY-MM-DD")
                .arg(name, parser.value(*option));
        (option == &from ? request.from : option == &to ? request.to : request.at) = day;
    }
    if (parser.isSet(check)) {
        if (request.what != LogRequest::What::budget)
            return QStringLiteral("--check belongs to the budget command");
        request.check = true;
    }
    if (parser.isSet(today)) {
        if (!periods)
            return QStringLiteral("--today belongs to the periods command");
        // --at was handled in the loop above, so request.at is already set when both options are
        // given.
        if (request.at)
            return QStringLiteral("--at and --today ask for two periods: give one");
        request.today = true;
    }
    // Equal days are accepted and select sessions that started on that single day. Only a --from
    // later than --to is refused.
    if (request.from && request.to && *request.from > *request.to)
        return QStringLiteral("--from comes after --to");
    // Only sessions refuses --start-day, so both periods and budget accept it.
    if (parser.isSet(startDay)) {
        if (sessions)
            return QStringLiteral("--start-day belongs to the periods command");
        bool number = false;
        const int day = parser.value(startDay).toInt(&number);
        // A value that is not a number, such as "tenth", fails toInt. An integer outside the range
        // IsPeriodStartDay allows is refused with the bounds kFirstPeriodStartDay and
        // kLastPeriodStartDay in the message.
        if (!number || !IsPeriodStartDay(day))
            return QStringLiteral("--start-day \"%1\" is not a day from %2 to %3")
                .arg(parser.value(startDay))
                .arg(kFirstPeriodStartDay)
                .arg(kLastPeriodStartDay);
        request.startDay = day;
    }
    return request;
}

} // namespace dvx
