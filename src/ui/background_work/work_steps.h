#pragma once

#include <QtGlobal>
#include <atomic>

namespace dvx {

// What long work tells the window while it runs on a thread of its own (how far it got, of how
// much), and what the window tells the work: that the user cancelled it. The work looks often
// and stops soon after a cancel; the window reads the progress whenever it redraws.
class WorkSteps {
public:
    void setTotal(qint64 total) { total_.store(total, std::memory_order_relaxed); }
    // Records how far the work got; false once the work is cancelled and should stop.
    bool reached(qint64 done);
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
    void cancel() { cancelled_.store(true, std::memory_order_release); }

    qint64 done() const { return done_.load(std::memory_order_relaxed); }
    qint64 total() const { return total_.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> cancelled_{false};
};

} // namespace dvx
