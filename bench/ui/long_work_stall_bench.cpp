// The longest the window's thread goes without handling its events (a 4 ms timer's longest wait,
// what a user feels as a freeze) while the windows' long work runs over a log of 10,000 and
// 100,000 sessions: Save Log, History's Export CSV... of all periods, and Print Log to a PDF.
// Each runs two ways: as the window's own work on its thread (how they
// ran before, `/0/`) and through their buttons, in the background behind a progress window (`/1/`).
// Beside each, how much the process's peak memory grew during the work.
#include "log_hive.h"

#include "metering/session_list_model.h"
#include "print/pageprinter/page_printer.h"
#include "print/report/print_lines_setup.h"
#include "print/report/print_log_report.h"
#include "store/history/history_export.h"
#include "store/history/session_choice.h"
#include "store/logfile/log_file.h"
#include "support/window_program.h"
#include "ui/background_work/background_work.h"
#include "ui/history/frm_history.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

using namespace dvx;

namespace {

// The process's peak resident memory in MiB, and a fresh start for it.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Measured {
    double longestStallMs = 0;
    // When the longest stall ended, from the click.
    double stallEndMs = 0;
    double peakGrowthMb = 0;
};

// Runs `work` from the window's event loop, as a click does, and watches the loop meanwhile.
Measured WhileWorking(const std::function<void()>& work) {
    ResetPeakMemory();
    const double before = PeakMemoryMb();
    QElapsedTimer since;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 longestEnd = 0;
    const auto beatNow = [&] {
        const qint64 now = since.elapsed();
        if (now - last > longest) {
            longest = now - last;
            longestEnd = now;
        }
        last = now;
    };
    QTimer beat;
    beat.setInterval(4);
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, beatNow);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        work();
        loop.quit();
    });
    since.start();
    beat.start();
    loop.exec();
    beatNow();
    return {double(longest), double(longestEnd), PeakMemoryMb() - before};
}

void Report(benchmark::State& state, const Measured& worst) {
    state.counters["longest_stall_ms"] = worst.longestStallMs;
    state.counters["stall_end_ms"] = worst.stallEndMs;
    state.counters["peak_growth_mb"] = worst.peakGrowthMb;
}

void Worst(Measured& worst, const Measured& one) {
    if (one.longestStallMs > worst.longestStallMs) {
        worst.longestStallMs = one.longestStallMs;
        worst.stallEndMs = one.stallEndMs;
    }
    worst.peakGrowthMb = std::max(worst.peakGrowthMb, one.peakGrowthMb);
}

// The main window listing a log of `sessions` sessions.
struct ListedLog : WindowProgram {
    explicit ListedLog(int sessions) {
        QString error;
        if (!bench::WriteLogHive(hive.hive().file(), sessions, error))
            std::abort();
        window.FillSessionList();
    }
};

void BM_SaveLog(benchmark::State& state) {
    const bool inBackground = state.range(0) == 1;
    ListedLog log(int(state.range(1)));
    if (log.window.sessionList().rowCount() != state.range(1)) {
        state.SkipWithError("the list does not show every session");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("calls.dvx"));
    // The folder was used before: the hive already keeps it.
    log.hive.settingsStore.WriteLogFolder(dir.path());
    Measured worst;
    for (auto _ : state) {
        Worst(worst, WhileWorking([&] {
                  if (inBackground) {
                      log.dialogs.expect(BoxKind::saveFile, file);
                      log.window.btnSaveLogClick();
                  } else {
                      SaveLogFile(log.window.sessionList().sessions(), log.clock.now(),
                                  log.window.regional(), file);
                  }
              }));
    }
    if (QFile(file).size() != 208 * (state.range(1) + 1))
        state.SkipWithError("the log was not saved whole");
    Report(state, worst);
}
BENCHMARK(BM_SaveLog)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportCsv(benchmark::State& state) {
    const bool inBackground = state.range(0) == 1;
    const bench::LogHive& hive = bench::LogHive::ofSize(int(state.range(1)));
    WindowProgram program;
    TfrmHistory history(
        {hive.file(), program.clock, program.dialogs, RegionalSettings::british(), [](int) {}, {}});
    QSignalSpy shown(&history, &TfrmHistory::historyShown);
    if (!shown.wait(600000)) {
        state.SkipWithError("History did not read the log");
        return;
    }
    history.show();
    history.cbAllPeriods->setChecked(true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("all.csv"));
    Measured worst;
    for (auto _ : state) {
        Worst(worst, WhileWorking([&] {
                  if (inBackground) {
                      program.dialogs.expect(BoxKind::saveFile, file);
                      history.btnExportCsvClick();
                  } else {
                      // The export as it was: the whole text made, then written.
                      const QList<HistorySession> chosen =
                          SessionsStartedBetween(history.sessions(), std::nullopt, std::nullopt);
                      QSaveFile out(file);
                      out.open(QIODevice::WriteOnly);
                      out.write(SessionsText(chosen, ExportFormat::csv, RegionalSettings::british())
                                    .toUtf8());
                      out.commit();
                  }
              }));
    }
    if (QFile(file).size() < 50 * state.range(1))
        state.SkipWithError("the sessions were not exported");
    Report(state, worst);
}
BENCHMARK(BM_ExportCsv)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Print Log's report laid out on pages for a PDF and sent, with its progress window: the rows'
// texts made and the pages laid out on the window's thread (as before, `/0/`), or in the background
// behind a progress window as the Print Log button does it (`/1/`).
void BM_PrintLog(benchmark::State& state) {
    const bool inBackground = state.range(0) == 1;
    ListedLog log(int(state.range(1)));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("log.pdf")));
    const RegionalSettings& rs = log.window.regional();
    Measured worst;
    for (auto _ : state) {
        Worst(worst, WhileWorking([&] {
                  TPagePrinter pages;
                  SetUpPrintLines(pages);
                  LogReportContent content{{},
                                           QStringLiteral("Current Log"),
                                           QStringLiteral("0min, 00sec"),
                                           QStringLiteral("£0.00")};
                  if (!inBackground) {
                      content.rows = log.window.sessionList().rows();
                      PrintLogReport(pages, printer, content, rs, log.clock.now());
                      return;
                  }
                  const ListedSessions sessions = log.window.sessionList().sessions();
                  bool laidOut = false;
                  RunInBackground(
                      &log.window, "Dorvantix", "Preparing the log's pages...",
                      [&](WorkSteps& steps) {
                          for (const ListedSession& session : sessions)
                              content.rows.append(SessionRowTexts(session, rs));
                          laidOut = PrepareLogReport(
                              pages, printer, content, rs, log.clock.now(),
                              [&steps](qsizetype done, qsizetype) { return steps.reached(done); });
                      });
                  if (laidOut)
                      SendLogReport(pages);
              }));
    }
    Report(state, worst);
}
BENCHMARK(BM_PrintLog)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
