#include "cli/progress.h"

#include <utility>

namespace tg::cli {

ProgressMeter::ProgressMeter(std::ostream& terminal, std::size_t total, Clock clock,
                             std::chrono::milliseconds interval)
    : terminal_(terminal), total_(total), clock_(std::move(clock)), interval_(interval), last_(clock_()) {}

void ProgressMeter::update(std::size_t done) {
    const auto now = clock_();
    if (now - last_ < interval_) return;
    last_ = now;
    show(done);
}

void ProgressMeter::finish(std::size_t done) {
    if (!shown_) return;
    show(done);
    terminal_ << '\n';
    terminal_.flush();
}

void ProgressMeter::show(std::size_t done) {
    // The count only grows, so each line covers the one before.
    terminal_ << "\r " << done << '/' << total_ << " station-days";
    terminal_.flush();
    shown_ = true;
}

}  // namespace tg::cli
