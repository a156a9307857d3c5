#pragma once

#include "metering/periods/period_session.h"
#include "store/sessionlog/session_record.h"

#include <QList>
#include <QString>

namespace dvx {

// A stored record that could not be read, and why.
struct UnreadRecord {
    QString key;
    QString reason;
};

// The session log as history: the sessions read, in the order of their records, and the
// records left out.
struct SessionHistory {
    QList<HistorySession> sessions;
    QList<UnreadRecord> unread;

    QList<PeriodSession> forPeriods() const;
};

// What the billing periods need of each session.
QList<PeriodSession> ForPeriods(const QList<HistorySession>& sessions);

} // namespace dvx
