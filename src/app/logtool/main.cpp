// dorvantix-log: the session log and its billing periods for scripts and spreadsheets.
#include "app/logtool/log_command_line.h"
#include "app/logtool/log_commands.h"
#include "store/registry/default_hive_path.h"

#include <QDateTime>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

using namespace dvx;

namespace {

// The exit status when the output could not be written whole.
constexpr int kOutputLost = 3;

// Whether the text reached the stream: a full disk or a closed pipe is seen at the latest when
// the stream is flushed.
bool Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const size_t size = static_cast<size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

// Names each line of the messages as this program's.
void PrintErrors(const QString& errors) {
    for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        Print(stderr, QStringLiteral("dorvantix-log: %1\n").arg(line));
}

// Tells that the output could not be written, and why; its own exit status.
int OutputLost(int error) {
    PrintErrors(QStringLiteral("cannot write the output: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(error))));
    return kOutputLost;
}

// Prints the output; a failure is told on standard error and gives its own exit status.
int PrintOutput(const QString& output, int status) {
    if (Print(stdout, output))
        return status;
    return OutputLost(errno);
}

// Standard output as the commands write it, a piece at a time, with the reason of its first
// failure.
class StandardOutput {
public:
    StandardOutput() { std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16); }

    bool write(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        const size_t size = static_cast<size_t>(bytes.size());
        if (std::fwrite(bytes.constData(), 1, size, stdout) == size)
            return true;
        error_ = errno;
        return false;
    }
    // Flushes what is left; false when the output was not written whole.
    bool finish() {
        if (error_ == 0 && std::fflush(stdout) != 0)
            error_ = errno;
        return error_ == 0;
    }
    int error() const { return error_; }

private:
    int error_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Without TZ the C library looks at the system's zone file again at every local time it
    // works out, two for each session written; named once, it reads the same file once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    std::setlocale(LC_ALL, "");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const auto parsed = ParseLogCommandLine(args);
    if (const auto* message = std::get_if<QString>(&parsed)) {
        Print(stderr,
              QStringLiteral("dorvantix-log: %1\nTry 'dorvantix-log --help'.\n").arg(*message));
        return 2;
    }
    const LogRequest& request = std::get<LogRequest>(parsed);
    if (request.help)
        return PrintOutput(QString::fromUtf8(kLogToolHelp), 0);
    if (request.version)
        return PrintOutput(QStringLiteral("dorvantix-log %1\n").arg(QLatin1String(kLogToolVersion)),
                           0);
    Hive hive(request.hive.isEmpty() ? DefaultHivePath() : request.hive, Hive::ReadOnly{});
    StandardOutput output;
    const LogCommandResult result = RunLogCommand(
        request, hive, RegionalSettings::fromProcessLocale(), QDateTime::currentDateTime(),
        [&output](const QString& text) { return output.write(text); });
    PrintErrors(result.errors);
    if (result.outputLost || !output.finish())
        return OutputLost(output.error());
    return result.status;
}
