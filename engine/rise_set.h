// Rise and set detection while the day is sampled, and the list of rises and sets it produces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tg::engine {

enum class Body : std::uint8_t { Sun, Moon };
enum class RiseSetEvent : std::uint8_t { None, Rise, Set };

// Room in each list of the day: the first ten of a kind are stored, later ones only counted.
inline constexpr int list_capacity = 10;

// Sun at the horizon: cos(90.86422222216923 deg), about -0.0151.
double sun_threshold();

// Moon at the horizon for its parallax p (degrees) at the sample.
double moon_threshold(double par);

struct RiseSetTracker {
    double prev_alt_sine = 0;  // alt_sine at the previous sample; 0 before the first
};

// One rise or set: the body, whether it rose or set, and the whole minute of the local day (JST)
// between the two samples compared (1..1439 in a pass).
struct RiseSet {
    Body body = Body::Sun;
    RiseSetEvent kind = RiseSetEvent::Rise;
    int minute = 0;
    friend bool operator==(const RiseSet&, const RiseSet&) = default;
};

// The rises and sets of one run in time order, and how many of each kind were found. The Sun keeps
// its latest rise and its latest set (a later one replaces the earlier one; a day at these latitudes
// has one of each). The Moon keeps its first ten rises and its first ten sets; later ones are only
// counted.
class RiseSetList {
  public:
    // Adds an event later than every event recorded before.
    void record(const RiseSet& event);

    // The stored events in time order.
    std::span<const RiseSet> events() const { return {events_.data(), size_}; }

    // The n-th (from 0) stored event of a body and kind, or nullptr when there is none.
    const RiseSet* find(Body body, RiseSetEvent kind, int n = 0) const;

    // Events of a body and kind found, stored or not.
    int found(Body body, RiseSetEvent kind) const { return found_[slot(body, kind)]; }

  private:
    static std::size_t slot(Body body, RiseSetEvent kind) {
        return (body == Body::Moon ? 2U : 0U) + (kind == RiseSetEvent::Set ? 1U : 0U);
    }

    // One Sun rise, one Sun set, ten Moon rises and ten Moon sets.
    std::array<RiseSet, 2 + 2 * list_capacity> events_{};
    std::size_t size_ = 0;
    std::array<int, 4> found_{};
};

// The whole minute of an event or extreme found at sample minute t: t - 0.5, the minute between the
// sample and the one before it. A t that is no minute of any day (not finite, or beyond a billion)
// gives 0.
int event_minute(double t);

// Detection step of one body at sample minute t with its alt_sine and threshold. Updates the
// tracker at every sample; detects only for 1 <= t <= 1440 (events at the minutes 1..1439); records
// the event of minute t - 0.5. Inline: the pass calls it twice for every sample.
inline RiseSetEvent rise_set_step(Body body, double t, double alt_sine, double threshold,
                                  RiseSetTracker& tracker, RiseSetList& list) {
    const double prev = tracker.prev_alt_sine;
    tracker.prev_alt_sine = alt_sine;
    if (t < 1.0 || t > 1440.0) {
        return RiseSetEvent::None;
    }
    // Strict on both sides: a sample exactly on the horizon is neither above nor below it.
    RiseSetEvent event = RiseSetEvent::None;
    if (prev > threshold && alt_sine < threshold) {
        event = RiseSetEvent::Set;
    } else if (prev < threshold && alt_sine > threshold) {
        event = RiseSetEvent::Rise;
    } else {
        return RiseSetEvent::None;
    }
    // The whole minute between the two samples compared.
    list.record({body, event, event_minute(t)});
    return event;
}

}  // namespace tg::engine
