#pragma once

#include "ui/background_work/work_steps.h"

#include <QString>
#include <functional>

class QWidget;

namespace dvx {

// How long work done in the background ended.
enum class BackgroundOutcome { done, cancelled };

// Runs `work` on a thread of its own while `owner` stays drawn, behind a progress window over
// `owner` (titled `title`, saying `doing`) with Cancel. A busy cursor shows until the progress
// window is up. `owner` takes no input meanwhile, but closing it cancels the work at once and
// closes it once the work has stopped. Returns once the work has ended: `cancelled` when the
// user cancelled it (Cancel, Escape, closing the progress window or `owner`) or the program is
// ending; an error the work throws is thrown again here, on the window's thread.
//
// The work receives its steps: it tells how far it got and stops soon after a cancel. It must
// not touch widgets, and what it reads must not change while it runs (give it copies).
BackgroundOutcome RunInBackground(QWidget* owner, const QString& title, const QString& doing,
                                  const std::function<void(WorkSteps&)>& work);

} // namespace dvx
