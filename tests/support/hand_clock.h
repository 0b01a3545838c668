#pragma once
// A steady clock that a test moves by hand, for code that takes a WaitClock: it stands still
// until the test advances it (a pause of the code under test advances it by the pause), and it
// counts how often it was read, so that a test can wait until another thread has looked.

#include <atomic>
#include <chrono>
#include <cstdint>

#include "util/wait_clock.h"

namespace korvadel::test {

class HandClock {
  public:
    // The clock to hand over; it refers to this one, which must outlive it.
    [[nodiscard]] WaitClock clock()
    {
        return {[this] {
                    ++reads_;
                    return WaitClock::TimePoint(std::chrono::milliseconds(ms_.load()));
                },
                [this](std::chrono::milliseconds pause) { advance(pause); }};
    }
    void advance(std::chrono::milliseconds by) { ms_ += by.count(); }
    [[nodiscard]] std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(ms_.load()); }
    [[nodiscard]] int reads() const { return reads_.load(); }

  private:
    std::atomic<std::int64_t> ms_{0};
    std::atomic<int> reads_{0};
};

} // namespace korvadel::test
