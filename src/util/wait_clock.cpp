/*
 * Supplies the default wait clock: readings come from std::chrono::steady_clock, and each pause
 * sleeps the calling thread.
 */
#include "util/wait_clock.h"

#include <thread>

namespace korvadel {

const WaitClock& WaitClock::real()
{
    // Built once, on the first call, and kept until the program ends, so every caller gets the
    // same object.
    static const WaitClock clock{[] { return std::chrono::steady_clock::now(); },
                                 [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }};
    return clock;
}

} // namespace korvadel
