#pragma once

#include "calllog/waiting_calls_file.h"

#include <QByteArray>
#include <QStringList>

namespace dvx {

// The waiting calls as the file holds them, read back: what could be read, and what not.
struct DecodedWaitingCalls {
    WaitingCalls waiting;
    // Whether the bytes have the file's form as a whole. A damaged file (one cut off, for one)
    // still gives the whole calls before the damage.
    bool readable = false;
    // The entries that are not whole, by name ("call 2"): left out of `waiting`.
    QStringList refused;
};

QByteArray EncodeWaitingCalls(const WaitingCalls& waiting);
DecodedWaitingCalls DecodeWaitingCalls(const QByteArray& bytes);

} // namespace dvx
