/*
 * Keeps a live table of the machine's network links from an rtnetlink socket, so that connection
 * queries need no fresh read of every interface. The constructor opens and binds the socket, hands
 * it to a QSocketNotifier, and fills the table with one dump. Each time the socket turns readable,
 * readEvents applies the kernel's link messages to table_ and sends changed() for each one. When
 * events are lost or a read fails, resynchronise dumps every link into a fresh table and swaps it
 * in. The sequence number of the latest dump request decides which messages are dump replies and
 * which are live events.
 */
#include "platform/connection/link_event_watch.h"

#include "platform/connection/link_message.h"

#include <QSocketNotifier>
#include <cerrno>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dvx {

namespace {

// A dump that has not finished after this long is given up; the caller falls back.
constexpr int kDumpReplyTimeoutMs = 2000;
// A dump is tried this many times before the table is marked out of sync.
constexpr int kDumpAttempts = 3;
// Each recvmsg reads at most this many bytes; a datagram longer than this comes back with
// MSG_TRUNC and counts as lost events.
constexpr std::size_t kReceiveBufferBytes = 64 * 1024;

} // namespace

// When the socket cannot be opened there is no notifier and no dump, so inSync_ stays false and
// callers read the interfaces themselves.
LinkEventWatch::LinkEventWatch(QObject* parent) : QObject(parent), buffer_(kReceiveBufferBytes) {
    if (!open()) {
        return;
    }
    // The notifier is a child of this object and calls readEvents whenever the event loop sees the
    // socket readable.
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LinkEventWatch::readEvents);
    resynchronise();
}

// The notifier is deleted before the descriptor it watches is closed.
LinkEventWatch::~LinkEventWatch() {
    delete notifier_;
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

// The socket is nonblocking, so a read on an empty queue returns at once and never stalls the
// event loop.
bool LinkEventWatch::open() {
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) {
        return false;
    }
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    // Subscribes to the multicast group of link changes only; address and route messages never
    // arrive.
    local.nl_groups = RTMGRP_LINK;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(socket_);
        // Reset so that the destructor does not close a descriptor that has already been closed.
        socket_ = -1;
        return false;
    }
    return true;
}

// Live reading applies every link message from the start, as the table is already current.
void LinkEventWatch::readEvents() {
    bool applyEvents = true;
    for (;;) {
        switch (readOnce(table_, applyEvents)) {
        case ReadResult::drained:
            if (!inSync_) {
                resynchronise();
            }
            return;
        // A dump's end seen during live reading finishes nothing here; reading goes on until the
        // queue is empty.
        case ReadResult::dumpDone:
            continue;
        case ReadResult::lostEvents:
        case ReadResult::failed:
            resynchronise();
            return;
        }
    }
}

// Each try sends a new request with a new sequence number, so replies still queued from an
// abandoned try no longer count as the dump's own. The table is replaced only by a dump that has
// completed.
bool LinkEventWatch::resynchronise() {
    for (int attempt = 0; attempt < kDumpAttempts; ++attempt) {
        LinkTable fresh;
        if (dumpInto(fresh)) {
            table_ = fresh;
            inSync_ = true;
            emit changed();
            return true;
        }
    }
    // With every try failed, the last good table is kept, and inSync_ being false sends callers
    // back to reading the interfaces.
    inSync_ = false;
    return false;
}

// Events queued before the dump's first reply are older than the dump and are dropped: a link
// removed meanwhile would otherwise stay in the table, as the dump cannot mention it. From the
// first reply on, events and replies are applied in the order the kernel queued them.
bool LinkEventWatch::dumpInto(LinkTable& table) {
    if (!sendDumpRequest()) {
        return false;
    }
    bool applyEvents = false;
    for (;;) {
        pollfd readable{socket_, POLLIN, 0};
        // The timeout applies to each wait on its own; a wait that times out or fails ends the
        // dump as failed.
        if (::poll(&readable, 1, kDumpReplyTimeoutMs) <= 0) {
            return false;
        }
        switch (readOnce(table, applyEvents)) {
        case ReadResult::dumpDone:
            return true;
        case ReadResult::drained:
            continue;
        case ReadResult::lostEvents:
        case ReadResult::failed:
            return false;
        }
    }
}

bool LinkEventWatch::sendDumpRequest() {
    struct {
        nlmsghdr header;
        ifinfomsg info;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    // With dumpSequence_ at 2, say, replies still queued for request 1 are no longer this dump's,
    // and are handled as events.
    request.header.nlmsg_seq = ++dumpSequence_;
    request.info.ifi_family = AF_UNSPEC;
    // A zero nl_pid addresses the kernel.
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    // Succeeds only when the whole request went out in one datagram.
    return ::sendto(socket_, &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel),
                    sizeof kernel) == static_cast<ssize_t>(sizeof request);
}

LinkEventWatch::ReadResult LinkEventWatch::readOnce(LinkTable& table, bool& applyEvents) {
    sockaddr_nl sender{};
    iovec vector{buffer_.data(), buffer_.size()};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    const ssize_t received = ::recvmsg(socket_, &message, MSG_DONTWAIT);
    if (received < 0) {
        // An empty queue or an interrupted read ends this round as drained.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            return ReadResult::drained;
        }
        // ENOBUFS means the socket's receive queue overflowed and messages were dropped, so the
        // table can no longer be trusted.
        return errno == ENOBUFS ? ReadResult::lostEvents : ReadResult::failed;
    }
    if (message.msg_flags & MSG_TRUNC) {
        return ReadResult::lostEvents;
    }
    // A datagram from any sender but the kernel is dropped unread and reported as drained, which
    // ends readEvents' round and sends dumpInto back to poll.
    if (sender.nl_pid != 0) {
        return ReadResult::drained; // only the kernel speaks about links
    }
    return applyMessages(buffer_.data(), static_cast<std::size_t>(received), table, applyEvents);
}

LinkEventWatch::ReadResult LinkEventWatch::applyMessages(const char* bytes, std::size_t length,
                                                         LinkTable& table, bool& applyEvents) {
    ReadResult result = ReadResult::drained;
    // NLMSG_OK and NLMSG_NEXT walk the datagram one message at a time, stopping where the
    // remaining bytes cannot hold a whole message.
    int remaining = static_cast<int>(length);
    for (auto* header = reinterpret_cast<const nlmsghdr*>(bytes); NLMSG_OK(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
        const bool answersDump = header->nlmsg_seq == dumpSequence_;
        // Once a reply to the current dump is seen, applyEvents stays true for the rest of this
        // read and for the caller's later reads.
        applyEvents = applyEvents || answersDump;
        // A done or error message counts only when it answers the current dump; the messages after
        // a done in the same datagram are still applied.
        if (header->nlmsg_type == NLMSG_DONE && answersDump) {
            result = ReadResult::dumpDone;
        } else if (header->nlmsg_type == NLMSG_ERROR && answersDump) {
            return ReadResult::failed;
        } else if (const auto link = ReadLinkMessage(*header); link && applyEvents) {
            if (link->removed) {
                table.remove(link->index);
            } else {
                table.set(link->index, DescribeLink(link->flags, link->linkType, link->name));
            }
            // changed() is sent only for the live table; a fresh dump table announces itself once,
            // when resynchronise swaps it in.
            if (&table == &table_) {
                emit changed();
            }
        }
    }
    return result;
}

} // namespace dvx
