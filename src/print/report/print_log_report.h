#pragma once

#include "print/report/log_report_lines.h"

#include <functional>

class QPrinter;

namespace dvx {

class TPagePrinter;

// Prints the log report on the printer the user chose in the print dialog, through the page
// printer: "Courier New" at 8 point, with the progress window and Cancel. As many copies as
// the dialog asked for are made by the page printer itself. Errors of the printing system are
// thrown; a cancel is not an error.
void PrintLogReport(TPagePrinter& printLines, QPrinter& printer, const LogReportContent& content,
                    const RegionalSettings& regional, DateTime now);

// The two halves of PrintLogReport, so that the first, the longer, may run on a thread of its
// own while the window's thread leaves the page printer and the printer alone.
//
// Lays the report out on pages for the printer. `goOn` is told how many of how many lines are
// laid out, every few hundred lines; when it answers false the laying out stops, the page
// printer lets go of the printer, and the result is false: nothing is to be sent.
bool PrepareLogReport(TPagePrinter& printLines, QPrinter& printer, const LogReportContent& content,
                      const RegionalSettings& regional, DateTime now,
                      const std::function<bool(qsizetype done, qsizetype total)>& goOn = {});
// Sends the pages laid out, with the progress window and Cancel, and lets go of the printer.
void SendLogReport(TPagePrinter& printLines);

} // namespace dvx
