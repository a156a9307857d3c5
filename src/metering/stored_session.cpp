/*
 * Stores a session's three texts as one UTF-8 block, in the order start, description, cost, along
 * with the byte lengths of the first two. Each getter decodes its own slice, and each change
 * repacks the whole block.
 */
#include "metering/stored_session.h"

#include <algorithm>

namespace dvx {

StoredSession::StoredSession(const QString& start, const QString& description,
                             std::optional<std::int32_t> seconds, const QString& cost)
    : seconds_(seconds) {
    pack(start, description, cost);
}

QString StoredSession::start() const {
    return text(0, startBytes_);
}

QString StoredSession::description() const {
    return text(startBytes_, descriptionBytes_);
}

QString StoredSession::cost() const {
    // The cost is whatever follows the other two texts, so its length is never stored.
    const qsizetype from = qsizetype(startBytes_) + descriptionBytes_;
    return text(from, texts_.size() - from);
}

void StoredSession::setDescription(const QString& description) {
    // A new description moves where the cost begins, so all three texts are repacked.
    pack(start(), description, cost());
}

void StoredSession::stopBeforeDuration() {
    // Clearing the seconds goes with clearing the cost.
    seconds_.reset();
    stopBeforeCost();
}

void StoredSession::stopBeforeCost() {
    pack(start(), description(), QString());
}

StoredSession StoredSession::fromUtf8(QByteArrayView start, QByteArrayView description,
                                      std::optional<std::int32_t> seconds, QByteArrayView cost) {
    StoredSession session;
    session.seconds_ = seconds;
    session.packUtf8(start, description, cost);
    return session;
}

void StoredSession::pack(const QString& start, const QString& description, const QString& cost) {
    packUtf8(start.toUtf8(), description.toUtf8(), cost.toUtf8());
}

void StoredSession::packUtf8(QByteArrayView start, QByteArrayView description,
                             QByteArrayView cost) {
    // Every byte is written by the loop below, so the block need not be initialised first.
    texts_ = QByteArray(start.size() + description.size() + cost.size(), Qt::Uninitialized);
    char* out = texts_.data();
    for (const QByteArrayView part : {start, description, cost}) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    }
    startBytes_ = std::uint32_t(start.size());
    descriptionBytes_ = std::uint32_t(description.size());
}

QString StoredSession::text(qsizetype from, qsizetype size) const {
    // `from` and `size` are counted in bytes of the UTF-8 block.
    return QString::fromUtf8(texts_.constData() + from, size);
}

} // namespace dvx
