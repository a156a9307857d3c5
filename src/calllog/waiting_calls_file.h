#pragma once

#include "base/date_time.h"
#include "calllog/waiting_call.h"
#include "calllog/waiting_calls_reserve.h"
#include "store/registry/store_result.h"

#include <QList>
#include <QString>

namespace dvx {

// What must outlive the program while the hive cannot take it: the calls that wait, and the
// start moments of calls that the user dropped by ending the program during them (so that the
// call kept in the hive for them is never recorded later).
struct WaitingCalls {
    QList<WaitingCall> calls;
    QList<DateTime> droppedCallStarts;

    bool empty() const { return calls.isEmpty() && droppedCallStarts.isEmpty(); }
    bool operator==(const WaitingCalls&) const = default;
};

// What reading the file found: the calls it holds, and what kept it from being read whole.
struct WaitingCallsReading {
    WaitingCalls waiting;
    // What the user is to be told of the file: what is wrong and where it is; empty when it was
    // read whole (or there was none).
    QString problem;
    // The file is there but could not be read at all: it must not be written over until it can
    // be read.
    bool blocked = false;
};

// A small file beside the hive that holds the waiting calls, so that they survive the end of the
// program, polite or not. It is replaced whole and synced to disk at every change, so it holds
// the calls as they were before a change or after it, never half of one; without anything to
// hold it is removed. A file that is there but cannot be read is left as it is; one whose
// content cannot be read as calls, in whole or in part, is kept under a name that says so.
class WaitingCallsFile {
public:
    // The file beside the hive `hiveFile`.
    static QString besideHive(const QString& hiveFile);

    explicit WaitingCallsFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    // What the file holds. A whole new content that a program ending while it wrote left beside
    // the file (as "<file>.new-<random>", or "<file>.new" from an earlier version) takes the
    // file's place first.
    WaitingCallsReading read() const;
    // Replaces the file with the calls, or removes it when nothing waits. On a full disk the
    // reserve beside it makes the room.
    StoreResult write(const WaitingCalls& waiting) const;
    // The file beside this one that keeps the calls that wait while this one cannot be read.
    WaitingCallsFile overflow() const {
        return WaitingCallsFile(path_.isEmpty() ? path_ : path_ + QStringLiteral(".more"));
    }
    // The room kept beside the file for a full disk, made when there is none.
    WaitingCallsReserve reserve() const;
    void keepReserve() const;

private:
    QString path_;
};

} // namespace dvx
