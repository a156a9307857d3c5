/*
 * Shows and withdraws desktop notifications through calls to the freedesktop notification service
 * on the session bus, none of which waits for an answer. notify sends a Notify call whose
 * replaces_id is the latest id known for the notification's kind, and counts one more sending of
 * that kind. When the server's reply arrives, remember either records the returned id or, if the
 * kind was withdrawn after that sending, closes it at once. The server's ActionInvoked and
 * NotificationClosed signals keep shown_ and latestOfKind_ matching what is on the desktop.
 */
#include "platform/notify/freedesktop_notifier.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

namespace dvx {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The server's own time: critical notifications stay until the user closes them.
constexpr int kServerDefaultTimeout = -1;

// The "image-data" hint: raw RGBA pixels, laid out as notification servers read them.
struct NotificationImage {
    // The width, height, row stride and bytes go to the server in this order, with a fixed 8-bit,
    // 4-channel layout that has an alpha channel.
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray data;
};

// The fields go out as one D-Bus structure of four ints, a bool and a byte array, in the order of
// the struct.
QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImage& image) {
    argument.beginStructure();
    argument << image.width << image.height << image.rowStride << image.hasAlpha
             << image.bitsPerSample << image.channels << image.data;
    argument.endStructure();
    return argument;
}

// qDBusRegisterMetaType needs both the write and the read operators, even though only the write is
// used here.
const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImage& image) {
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >>
        image.bitsPerSample >> image.channels >> image.data;
    argument.endStructure();
    return argument;
}

// The image is converted to RGBA8888 so that its bytes match the layout NotificationImage
// declares; the row stride takes over any padding at the end of each row.
NotificationImage imageData(const QImage& icon) {
    const QImage pixels = icon.convertToFormat(QImage::Format_RGBA8888);
    NotificationImage image;
    image.width = pixels.width();
    image.height = pixels.height();
    image.rowStride = int(pixels.bytesPerLine());
    image.data = QByteArray(reinterpret_cast<const char*>(pixels.constBits()),
                            qsizetype(pixels.sizeInBytes()));
    return image;
}

// The notification specification's urgency hint is a byte: 0 is low, 1 normal, 2 critical. Any
// value not listed is sent as normal.
uchar urgencyByte(DesktopNotification::Urgency urgency) {
    switch (urgency) {
    case DesktopNotification::Urgency::low:
        return 0;
    case DesktopNotification::Urgency::critical:
        return 2;
    default:
        return 1;
    }
}

} // namespace

} // namespace dvx

// Declared so that QVariant::fromValue can carry the image in the hints map.
Q_DECLARE_METATYPE(dvx::NotificationImage)

namespace dvx {

FreedesktopNotifier::FreedesktopNotifier(QString applicationName, QString iconName, QImage icon)
    : applicationName_(std::move(applicationName)), iconName_(std::move(iconName)),
      icon_(std::move(icon)) {}

// Listens for the user's choices, from whichever server owns the name now or later.
bool FreedesktopNotifier::connectToBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Registration and the two signal connections are made once, on the first notification or
    // close. The empty service name accepts the signals from any sender on that path and
    // interface.
    if (!listening_) {
        qDBusRegisterMetaType<NotificationImage>();
        bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
        listening_ = true;
    }
    return true;
}

// With no session bus the notification is dropped. With "update" shown as id 7, a new "update"
// notification passes 7 as replaces_id and takes its place; a kind with no known id passes 0,
// which asks the server for a new notification.
void FreedesktopNotifier::notify(const DesktopNotification& notification) {
    if (!connectToBus())
        return;
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgencyByte(notification.urgency)));
    if (!QGuiApplication::desktopFileName().isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    if (!icon_.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(imageData(icon_)));
    // Actions go as key and label pairs; the only action is the open action.
    const QStringList actions{QString::fromLatin1(kOpenAction), QStringLiteral("Show Main Window")};
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << applicationName_ << latestOfKind_.value(notification.kind, 0u) << iconName_
         << notification.summary << notification.body << actions << hints << kServerDefaultTimeout;
    // This sending's number is taken before the call goes out, so that a later withdrawal can tell
    // whether it covers it.
    const quint64 sending = ++sentOfKind_[notification.kind];
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, watcher, kind = notification.kind, sending] { remember(watcher, kind, sending); });
}

// A kind sent three times and then withdrawn records 3, so that replies for sendings 1 to 3 still
// on their way are closed when they arrive, while a fourth sending stays. The known latest id is
// closed now and forgotten.
void FreedesktopNotifier::withdraw(const QString& kind) {
    withdrawnOfKind_.insert(kind, sentOfKind_.value(kind, 0));
    if (latestOfKind_.contains(kind))
        close(latestOfKind_.take(kind));
}

// The close call's reply is never looked at.
void FreedesktopNotifier::close(uint id) {
    if (!connectToBus())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    QDBusConnection::sessionBus().asyncCall(call);
}

void FreedesktopNotifier::setOpenHandler(std::function<void()> open) {
    open_ = std::move(open);
}

// The watcher is deleted later because this runs inside its own finished signal. A failed call
// leaves nothing recorded.
void FreedesktopNotifier::remember(QDBusPendingCallWatcher* watcher, const QString& kind,
                                   quint64 sending) {
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError())
        return;
    if (sending <= withdrawnOfKind_.value(kind, 0)) {
        close(reply.value());
        return;
    }
    shown_.insert(reply.value());
    // Notifications without a kind are never recorded as a kind's latest, so they never replace
    // one another.
    if (!kind.isEmpty())
        latestOfKind_.insert(kind, reply.value());
}

// Only ids that this notifier got back from the server, and only the open action, call the
// handler.
void FreedesktopNotifier::onActionInvoked(uint id, const QString& action) {
    if (shown_.contains(id) && action == QLatin1String(kOpenAction) && open_)
        open_();
}

// The close reason is ignored. Any kind whose latest id was this one forgets it, so its next
// notification asks for a new one instead of replacing one that is gone.
void FreedesktopNotifier::onNotificationClosed(uint id, uint) {
    shown_.remove(id);
    for (auto latest = latestOfKind_.begin(); latest != latestOfKind_.end();) {
        latest = latest.value() == id ? latestOfKind_.erase(latest) : std::next(latest);
    }
}

} // namespace dvx
