// Progress of a long run, shown on a terminal: one line rewritten in place.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>

namespace tg::cli {

class ProgressMeter {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A meter for `total` station-days that writes to `terminal` at most once per `interval`. The
    // first line comes only once `interval` has passed since the meter was made, so a short run
    // shows nothing.
    explicit ProgressMeter(std::ostream& terminal, std::size_t total,
                           Clock clock = std::chrono::steady_clock::now,
                           std::chrono::milliseconds interval = std::chrono::milliseconds(250));

    // `done` station-days are written: "\r DONE/TOTAL station-days" when the interval has passed.
    void update(std::size_t done);

    // The run ended after `done` station-days: the last count and a line end, if a line was shown.
    void finish(std::size_t done);

  private:
    void show(std::size_t done);

    std::ostream& terminal_;
    std::size_t total_;
    Clock clock_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point last_;
    bool shown_ = false;
};

}  // namespace tg::cli
