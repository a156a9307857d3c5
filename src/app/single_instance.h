#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace dvx {

// One running program per hive. The first program to start on a hive takes the hive's channel, a
// socket in the kernel's abstract namespace that goes with the process however it ends, so a
// crashed program never keeps the next one from starting. A later start on the same hive finds
// the channel taken, asks the running program to show its main window and ends; a start on
// another hive takes a channel of its own and runs beside.
class SingleInstance {
public:
    enum class Outcome {
        // This program runs on the hive and answers later starts.
        running,
        // Another program runs on the hive and was asked to show its window.
        handedOver,
        // The channel is held by a process of another user: this program runs, unguarded.
        unguarded,
    };

    explicit SingleInstance(const QString& hiveFile);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    // What a later start asks of this running program: to show its main window. Needs the
    // application object.
    void onShowRequest(std::function<void()> show);
    // The program is ending: later starts are no longer answered, and wait until it has ended
    // to run in its place.
    void stopAnswering();

private:
    bool listen();
    enum class Asked { shown, gone, foreign };
    Asked askToShow();
    void answer();

    QByteArray name_;
    int listening_ = -1;
    Outcome outcome_ = Outcome::unguarded;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> show_;
};

} // namespace dvx
