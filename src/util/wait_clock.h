#pragma once
// The clock a wait reads and the pause it takes between its tries. Code that waits for another
// program (a lock record's holder, a file being replaced) takes one, the real steady clock and
// sleep by default, so that a test can hand it a clock that moves only when the test moves it.

#include <chrono>
#include <functional>

namespace korvadel {

struct WaitClock {
    using TimePoint = std::chrono::steady_clock::time_point;

    std::function<TimePoint()> now;
    std::function<void(std::chrono::milliseconds)> pause;

    // std::chrono::steady_clock and std::this_thread::sleep_for.
    [[nodiscard]] static const WaitClock& real();
};

} // namespace korvadel
