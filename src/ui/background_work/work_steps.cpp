/*
 * Records how far the work got and tells the work whether to go on.
 */
#include "ui/background_work/work_steps.h"

namespace dvx {

bool WorkSteps::reached(qint64 done) {
    done_.store(done, std::memory_order_relaxed);
    return !cancelled();
}

} // namespace dvx
