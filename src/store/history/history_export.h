#pragma once

#include "metering/periods/billing_period.h"
#include "metering/regional_settings.h"
#include "store/history/history_session.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace dvx {

// How sessions and periods are written: a table for people in their locale, CSV for
// spreadsheets (UTF-8, a header row, CR LF), or a JSON array of objects for scripts. CSV and
// JSON use the same keys and locale-free forms (plain_forms.h):
//   sessions: start, stop, seconds, cost, connection, description
//   periods:  start, end, calls, seconds, cost, estimated_seconds, estimated_cost
// (a period's end is its first day not in it; the estimates are empty, or null, for every
// period but the running one).
enum class ExportFormat { text, csv, json };

std::optional<ExportFormat> ExportFormatNamed(QStringView name);

QString SessionsText(const QList<HistorySession>& sessions, ExportFormat format,
                     const RegionalSettings& regional);
QString PeriodsText(const QList<BillingPeriod>& periods, ExportFormat format,
                    const RegionalSettings& regional);

// How writing sessions out ended.
enum class WriteEnd { written, stopped, failed };

// After every this many sessions, the writing puts them out and tells how far it got.
inline constexpr qsizetype kSessionWriteStep = 1000;

// Writes the sessions at the places `chosen` (in that order) to `out` as SessionsText would,
// in UTF-8. CSV and JSON are written as they go, a step of sessions at a time, so that only a
// step is ever held as text; a table needs every row for its widths first. `goOn` is told how
// many sessions are written after every step; when it answers false the writing stops
// (`stopped`). `failed` when `out` refused the bytes: its errorString says why.
WriteEnd WriteSessions(QIODevice& out, const QList<HistorySession>& sessions,
                       std::span<const qsizetype> chosen, ExportFormat format,
                       const RegionalSettings& regional,
                       const std::function<bool(qsizetype)>& goOn);

// The texts people read a period by, in their locale: its first and last day.
QString PeriodNameText(const BillingPeriod& period, const RegionalSettings& regional);
// A period's seconds as the program writes durations ("12min, 05sec"), beyond 32 bits too.
QString PeriodDurationText(std::int64_t seconds);
// A day in the regional short date form.
QString ShortDateText(QDate day, const RegionalSettings& regional);

} // namespace dvx
