/*
 * Picks the sessions whose start day falls in an optional, inclusive range and orders them by
 * start time. It gives either a filtered, sorted copy or places in the caller's list. Both sorts
 * are stable, so sessions that start at the same moment keep their record order. A first day after
 * the last day gives nothing, and two open bounds keep every session.
 */
#include "store/history/session_choice.h"

#include <algorithm>

namespace dvx {

QList<HistorySession> SessionsStartedBetween(QList<HistorySession> sessions,
                                             std::optional<QDate> first,
                                             std::optional<QDate> last) {
    // The day is the start's date, so a session that runs past midnight counts on the day it
    // began.
    sessions.removeIf([&first, &last](const HistorySession& session) {
        const QDate day = dateOf(session.start);
        return (first && day < *first) || (last && day > *last);
    });
    std::stable_sort(
        sessions.begin(), sessions.end(),
        [](const HistorySession& a, const HistorySession& b) { return a.start < b.start; });
    return sessions;
}

std::vector<qsizetype> SessionOrderBetween(const QList<HistorySession>& sessions,
                                           std::optional<QDate> first, std::optional<QDate> last) {
    std::vector<qsizetype> order;
    for (qsizetype at = 0; at < sessions.size(); ++at) {
        const QDate day = dateOf(sessions[at].start);
        if (!(first && day < *first) && !(last && day > *last))
            order.push_back(at);
    }
    std::stable_sort(order.begin(), order.end(), [&sessions](qsizetype a, qsizetype b) {
        return sessions[a].start < sessions[b].start;
    });
    return order;
}

} // namespace dvx
