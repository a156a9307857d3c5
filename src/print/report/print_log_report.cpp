#include "print/report/print_log_report.h"

#include "print/pageprinter/page_printer.h"

#include <QPrinter>
#include <QScopeGuard>

namespace dvx {

namespace {

constexpr int kReportPointSize = 8;
// The report's name in the print queue (and a PDF's title).
constexpr char kReportJobName[] = "Dorvantix Log";
// Lines laid out between two looks at whether to go on.
constexpr qsizetype kLinesPerStep = 500;

// The chosen printer belongs to the caller: the page printer lets go of it at the end.
void ReleasePrinter(TPagePrinter& printLines) {
    if (printLines.Recording()) {
        printLines.EndDocument();
    }
    printLines.setPrinter(nullptr);
}

// The report's lines written one after the other, as WriteLines writes them.
bool WriteReportLines(TPagePrinter& printLines,
                      const std::function<bool(qsizetype, qsizetype)>& goOn) {
    const QStringList lines = printLines.Lines();
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (at % kLinesPerStep == 0 && goOn && !goOn(at, lines.size()))
            return false;
        printLines.WriteLine(lines[at]);
    }
    return true;
}

} // namespace

bool PrepareLogReport(TPagePrinter& printLines, QPrinter& printer, const LogReportContent& content,
                      const RegionalSettings& regional, DateTime now,
                      const std::function<bool(qsizetype, qsizetype)>& goOn) {
    auto releasePrinter = qScopeGuard([&printLines] { ReleasePrinter(printLines); });
    printLines.setProgressMessage(QStringLiteral("Printing Log..."));
    printLines.Lines().clear();
    printLines.setPrinter(&printer);
    printer.setDocName(QString::fromLatin1(kReportJobName));
    printLines.BeginDocument();
    QFont font = printLines.Font();
    font.setPointSize(kReportPointSize);
    printLines.setFont(font);
    printLines.Lines().append(LogReportLines(content, regional, now));
    if (!WriteReportLines(printLines, goOn))
        return false;
    printLines.EndDocument();
    printLines.setCopies(qMax(1, printer.copyCount()));
    printLines.setCollate(printer.collateCopies());
    printLines.setShowCancel(true);
    printLines.setShowProgress(true);
    releasePrinter.dismiss();
    return true;
}

void SendLogReport(TPagePrinter& printLines) {
    const auto releasePrinter = qScopeGuard([&printLines] { ReleasePrinter(printLines); });
    printLines.PrintPages();
}

void PrintLogReport(TPagePrinter& printLines, QPrinter& printer, const LogReportContent& content,
                    const RegionalSettings& regional, DateTime now) {
    if (PrepareLogReport(printLines, printer, content, regional, now))
        SendLogReport(printLines);
}

} // namespace dvx
