#include "engine/rise_set.h"

#include <algorithm>
#include <cmath>

#include "engine/calendar.h"

namespace tg::engine {

double sun_threshold() {
    // The Sun's upper limb on the apparent horizon: its centre 0.864 degrees below the true horizon.
    return std::cos(90.86422222216923 * deg_to_rad);
}

double moon_threshold(double par) {
    // The Moon's centre 0.583 degrees below the true horizon, raised by its parallax p (degrees).
    return std::cos((90.58333333333333 - par) * deg_to_rad);
}

void RiseSetList::record(const RiseSet& event) {
    int& found = found_[slot(event.body, event.kind)];
    ++found;
    if (event.body == Body::Sun) {
        // The latest sunrise (sunset) is the one the day shows: it takes the earlier one's place.
        const auto end = events_.begin() + static_cast<std::ptrdiff_t>(size_);
        const auto old = std::find_if(events_.begin(), end, [&](const RiseSet& e) {
            return e.body == Body::Sun && e.kind == event.kind;
        });
        if (old != end) {
            std::move(old + 1, end, old);
            --size_;
        }
    } else if (found > list_capacity) {
        return;
    }
    events_[size_++] = event;
}

const RiseSet* RiseSetList::find(Body body, RiseSetEvent kind, int n) const {
    for (const RiseSet& e : events()) {
        if (e.body == body && e.kind == kind && n-- == 0) return &e;
    }
    return nullptr;
}

int event_minute(double t) {
    const double m = t - 0.5;
    // Not a minute of any day: kept to a number that every text can show.
    if (!std::isfinite(m) || std::fabs(m) > 1e9) return 0;
    return static_cast<int>(std::llround(m));
}

}  // namespace tg::engine
