#pragma once

#include "ui/background_work/work_progress_window.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace dvx::test {

// How a user stops long work in its progress window.
enum class CancelBy { button, escape, closing };

inline const char* CancelName(CancelBy by) {
    switch (by) {
    case CancelBy::button:
        return "Cancel button";
    case CancelBy::escape:
        return "Escape";
    case CancelBy::closing:
        return "closing the window";
    }
    return "";
}

inline void Cancel(WorkProgressWindow& window, CancelBy by) {
    switch (by) {
    case CancelBy::button:
        window.btnCancel->click();
        break;
    case CancelBy::escape:
        QTest::keyClick(&window, Qt::Key_Escape);
        break;
    case CancelBy::closing:
        window.close();
        break;
    }
}

// Watches for the progress window of long work and acts on it as soon as it shows, before the
// work can end by itself: the test sees what a user sees at that moment.
class ProgressWindowProbe : public QObject {
public:
    explicit ProgressWindowProbe(std::function<void(WorkProgressWindow&)> onShow)
        : onShow_(std::move(onShow)) {
        qApp->installEventFilter(this);
    }
    ~ProgressWindowProbe() override { qApp->removeEventFilter(this); }

    int shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<WorkProgressWindow*>(watched);
        if (window != nullptr && event->type() == QEvent::Show) {
            ++shown_;
            // Acted on once it is up, as a user would.
            QPointer<WorkProgressWindow> shownWindow(window);
            QMetaObject::invokeMethod(
                window,
                [this, shownWindow] {
                    if (shownWindow)
                        onShow_(*shownWindow);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(WorkProgressWindow&)> onShow_;
    int shown_ = 0;
};

} // namespace dvx::test
