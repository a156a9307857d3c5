// Export CSV: the sessions of the chosen period, or of all, saved for a spreadsheet.
#include "platform/dialogs/dialogs.h"
#include "store/history/history_export.h"
#include "store/history/plain_forms.h"
#include "store/history/session_choice.h"
#include "ui/background_work/background_work.h"
#include "ui/history/frm_history.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace dvx {

namespace {

// The user's documents folder where there is one, else the home folder: a folder that is not
// there would leave the dialog in whatever folder the program was started from.
QString ExportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void TfrmHistory::btnExportCsvClick() {
    const BillingPeriod* period = cbAllPeriods->isChecked() ? nullptr : chosenPeriod();
    const QString proposed =
        period == nullptr
            ? QStringLiteral("dorvantix-sessions.csv")
            : QStringLiteral("dorvantix-sessions-%1.csv").arg(IsoDateText(period->start));
    const std::optional<QString> fileName = services_.dialogs.saveFileName(
        {QDir(ExportFolder()).filePath(proposed), QStringLiteral("CSV files (*.csv)"),
         QStringLiteral("csv")});
    if (!fileName)
        return;
    const std::optional<QDate> first = period ? std::optional(period->start) : std::nullopt;
    const std::optional<QDate> last =
        period ? std::optional(period->end.addDays(-1)) : std::nullopt;
    const QString error = exportInBackground(*fileName, first, last);
    if (!error.isEmpty())
        services_.dialogs.error(QStringLiteral("Cannot save %1: %2").arg(*fileName, error));
}

// The sessions are written on a thread of its own, behind a progress window with Cancel, into
// a new file that takes the chosen name only once it is whole: a cancel or a failure leaves the
// file of that name as it was. The window goes on showing the sessions it read meanwhile.
// Why the file could not be saved; nothing when it was saved or the user cancelled.
QString TfrmHistory::exportInBackground(const QString& fileName, std::optional<QDate> first,
                                        std::optional<QDate> last) {
    QString error;
    const QList<HistorySession> sessions = sessions_;
    const RegionalSettings regional = services_.regional;
    const auto write = [&](WorkSteps& steps) {
        const std::vector<qsizetype> chosen = SessionOrderBetween(sessions, first, last);
        steps.setTotal(static_cast<qint64>(chosen.size()));
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            error = file.errorString();
            return;
        }
        const WriteEnd end =
            WriteSessions(file, sessions, chosen, ExportFormat::csv, regional,
                          [&steps](qsizetype done) { return steps.reached(done); });
        if (end == WriteEnd::stopped || steps.cancelled())
            return;
        if (end == WriteEnd::failed || !file.commit())
            error = file.errorString();
    };
    const BackgroundOutcome outcome = RunInBackground(
        this, QStringLiteral("Dorvantix"), QStringLiteral("Exporting the sessions..."), write);
    return outcome == BackgroundOutcome::done ? error : QString();
}

} // namespace dvx
