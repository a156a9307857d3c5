#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dvx {

// The small window that stands over a window while its long work runs in the background: what is
// being done, a progress bar that a screen reader names and reads, and Cancel. Cancel, Escape and
// closing the window all cancel at once: the window goes, and the work stops soon after.
class WorkProgressWindow : public QDialog {
    Q_OBJECT

public:
    WorkProgressWindow(QWidget* owner, const QString& title, const QString& doing);

    // How far the work got, of how much; a total of 0 shows a bar that only says it is busy.
    void showProgress(qint64 done, qint64 total);

    QLabel* lblDoing = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btnCancel = nullptr;

    // Cancel, Escape and the window's close button all end here.
    void reject() override;

signals:
    void cancelled();

private:
    void standOver(QWidget& owner);
};

} // namespace dvx
