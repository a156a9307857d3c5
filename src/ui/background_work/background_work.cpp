#include "ui/background_work/background_work.h"

#include "ui/background_work/work_progress_window.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <exception>
#include <memory>
#include <sys/resource.h>

namespace dvx {

namespace {

// How often the progress window shows how far the work got.
constexpr int kProgressIntervalMs = 50;

// The progress window is up and drawn, and whatever the closed file dialog covered is drawn
// again, before the work starts.
void ShowAtOnce(WorkProgressWindow& window) {
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The work's thread yields to the window's when both want the processor: on a busy machine the
// window still answers at once, and the work takes a little longer.
void YieldToTheWindow() {
    constexpr int kLowerBy = 5;
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, 0, now + kLowerBy);
}

// While the work runs, its window takes no input but Close, which cancels the work at once and
// closes the window once the work has stopped.
class OwnerDuringWork : public QObject {
public:
    OwnerDuringWork(QWidget* owner, std::function<void()> cancel)
        : owner_(owner), cancel_(std::move(cancel)) {
        if (owner_ == nullptr)
            return;
        wasEnabled_ = owner_->isEnabled();
        owner_->setEnabled(false);
        owner_->installEventFilter(this);
    }
    ~OwnerDuringWork() override {
        if (owner_ == nullptr)
            return;
        owner_->removeEventFilter(this);
        owner_->setEnabled(wasEnabled_);
        if (closed_)
            QMetaObject::invokeMethod(owner_, &QWidget::close, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != owner_ || event->type() != QEvent::Close)
            return false;
        closed_ = true;
        cancel_();
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> owner_;
    std::function<void()> cancel_;
    bool wasEnabled_ = true;
    bool closed_ = false;
};

} // namespace

BackgroundOutcome RunInBackground(QWidget* owner, const QString& title, const QString& doing,
                                  const std::function<void(WorkSteps&)>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto busy = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    WorkSteps steps;
    WorkProgressWindow window(owner, title, doing);
    QEventLoop loop;
    const auto cancel = [&steps, &loop] {
        steps.cancel();
        loop.quit();
    };
    QObject::connect(&window, &WorkProgressWindow::cancelled, &loop, cancel);
    OwnerDuringWork ownerDuringWork(owner, cancel);
    ShowAtOnce(window);
    busy.dismiss();
    QApplication::restoreOverrideCursor();

    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &steps, &failure] {
        YieldToTheWindow();
        try {
            work(steps);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer progress;
    progress.setInterval(kProgressIntervalMs);
    QObject::connect(&progress, &QTimer::timeout, &window,
                     [&window, &steps] { window.showProgress(steps.done(), steps.total()); });
    progress.start();
    thread->start();
    loop.exec();
    // A cancel, or the end of the program, ends the wait at once: the work stops at its next
    // step, and nothing it made is kept.
    window.hide();
    if (thread->isRunning()) {
        steps.cancel();
        thread->wait();
    }
    if (failure && !steps.cancelled())
        std::rethrow_exception(failure);
    return steps.cancelled() ? BackgroundOutcome::cancelled : BackgroundOutcome::done;
}

} // namespace dvx
