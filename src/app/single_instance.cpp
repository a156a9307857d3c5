#include "app/single_instance.h"

#include "app/hive_identity.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace dvx {

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShownAnswer = "shown\n";
// How long a later start waits for the running program's answer: longer than the running
// program's end may take while it saves waiting calls, so that a start during that end waits
// for the hive to be free and then runs.
constexpr int kAnswerWaitMs = 10000;
// How long the running program waits for a request that has connected.
constexpr int kRequestWaitMs = 500;
// Starts that each found the channel taken and its holder gone: then something else is wrong.
constexpr int kAttempts = 20;
constexpr useconds_t kRetryPauseUs = 50000;

// The address of a name in the abstract namespace: a leading zero byte, then the name.
socklen_t AbstractAddress(const QByteArray& name, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const size_t length = std::min(size_t(name.size()), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.constData(), length);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool PeerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

// Reads until `expected` or the end, within `waitMs`; whether it came.
bool Receive(int socket, const QByteArray& expected, int waitMs) {
    QByteArray received;
    pollfd polled{.fd = socket, .events = POLLIN, .revents = 0};
    while (received.size() < expected.size()) {
        const int ready = ::poll(&polled, 1, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[16];
        const ssize_t got = ::read(socket, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        received.append(buffer, got);
    }
    return received.startsWith(expected);
}

void Send(int socket, const QByteArray& bytes) {
    [[maybe_unused]] const ssize_t sent =
        ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

} // namespace

SingleInstance::SingleInstance(const QString& hiveFile) : name_(InstanceChannelName(hiveFile)) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (listen()) {
            outcome_ = Outcome::running;
            return;
        }
        switch (askToShow()) {
        case Asked::shown:
            outcome_ = Outcome::handedOver;
            return;
        case Asked::foreign:
            outcome_ = Outcome::unguarded;
            return;
        case Asked::gone:
            // The holder is on its way out: the channel is free a moment later.
            ::usleep(kRetryPauseUs);
            break;
        }
    }
}

SingleInstance::~SingleInstance() {
    stopAnswering();
    if (listening_ >= 0)
        ::close(listening_);
}

bool SingleInstance::listen() {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    sockaddr_un address;
    const socklen_t length = AbstractAddress(name_, address);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(socket, 8) != 0) {
        ::close(socket);
        return false;
    }
    listening_ = socket;
    return true;
}

// The channel is taken: its holder is asked to show its window and answers once it has. A holder
// that ends before it answers (it was ending) leaves the hive free for another try; one that is
// busy all that while has the request all the same and shows the window when it can.
SingleInstance::Asked SingleInstance::askToShow() {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return Asked::foreign;
    sockaddr_un address;
    const socklen_t length = AbstractAddress(name_, address);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const bool gone = errno == ECONNREFUSED || errno == ENOENT;
        ::close(socket);
        return gone ? Asked::gone : Asked::foreign;
    }
    if (!PeerIsThisUser(socket)) {
        ::close(socket);
        return Asked::foreign;
    }
    Send(socket, kShowRequest);
    pollfd polled{.fd = socket, .events = POLLIN, .revents = 0};
    const bool answered = Receive(socket, kShownAnswer, kAnswerWaitMs);
    const bool stillThere = ::poll(&polled, 1, 0) == 0;
    ::close(socket);
    return answered || stillThere ? Asked::shown : Asked::gone;
}

void SingleInstance::onShowRequest(std::function<void()> show) {
    show_ = std::move(show);
    if (listening_ < 0 || notifier_ != nullptr || !show_)
        return;
    notifier_ = new QSocketNotifier(listening_, QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { answer(); });
}

void SingleInstance::stopAnswering() {
    delete notifier_;
    notifier_ = nullptr;
}

// A start of this user's asks for the window; anyone else is not answered.
void SingleInstance::answer() {
    const int socket = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0)
        return;
    const bool asked = PeerIsThisUser(socket) && Receive(socket, kShowRequest, kRequestWaitMs);
    if (asked)
        Send(socket, kShownAnswer);
    ::close(socket);
    if (asked && show_)
        show_();
}

} // namespace dvx
