#include "ui/background_work/work_progress_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace dvx {

namespace {

// The bar counts in steps that fit an int, however long the work.
constexpr int kBarSteps = 1000;

} // namespace

// The window stands over its owner and goes with it, without being its child: the owner takes
// no input while the work runs, and a child would take none either.
WorkProgressWindow::WorkProgressWindow(QWidget* owner, const QString& title, const QString& doing)
    : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmWorkProgress"));
    setWindowTitle(title);
    // Not modal: its window, which takes no input meanwhile, may still be closed, which cancels.
    setWindowModality(Qt::NonModal);
    lblDoing = new QLabel(doing, this);
    lblDoing->setObjectName(QStringLiteral("lblDoing"));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setAccessibleName(doing);
    pbProgress->setRange(0, 0);
    pbProgress->setMinimumWidth(280);
    lblDoing->setBuddy(pbProgress);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(QStringLiteral("Cancel"));
    btnCancel->setAccessibleDescription(doing);
    btnCancel->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, &WorkProgressWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDoing);
    layout->addWidget(pbProgress);
    layout->addLayout(buttons);
    if (owner != nullptr)
        standOver(*owner->window());
}

void WorkProgressWindow::standOver(QWidget& owner) {
    adjustSize();
    createWinId();
    if (owner.windowHandle() != nullptr)
        windowHandle()->setTransientParent(owner.windowHandle());
    move(owner.frameGeometry().center() - rect().center());
}

void WorkProgressWindow::showProgress(qint64 done, qint64 total) {
    if (total <= 0) {
        pbProgress->setRange(0, 0);
        return;
    }
    pbProgress->setRange(0, kBarSteps);
    const qint64 step = qBound<qint64>(0, done, total) * kBarSteps / total;
    pbProgress->setValue(static_cast<int>(step));
    pbProgress->setAccessibleDescription(
        QStringLiteral("%1 of %2").arg(qMin(done, total)).arg(total));
}

void WorkProgressWindow::reject() {
    emit cancelled();
    QDialog::reject();
}

} // namespace dvx
