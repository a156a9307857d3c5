#pragma once

#include "platform/notify/desktop_notifier.h"

#include <QList>
#include <QStringList>

namespace dvx {

// Keeps the notifications that would have gone to the desktop; `choose()` is the user picking a
// notification's action.
class FakeNotifier : public DesktopNotifier {
public:
    void notify(const DesktopNotification& notification) override { sent.append(notification); }
    void withdraw(const QString& kind) override { withdrawn.append(kind); }
    void setOpenHandler(std::function<void()> open) override { open_ = std::move(open); }
    void choose() const {
        if (open_)
            open_();
    }

    QList<DesktopNotification> sent;
    // The kinds taken off the desktop, in order.
    QStringList withdrawn;

private:
    std::function<void()> open_;
};

} // namespace dvx
