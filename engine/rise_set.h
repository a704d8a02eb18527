// Rise and set detection while the day is sampled, and the texts it produces.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tg::engine {

enum class Body : std::uint8_t { Sun, Moon };
enum class RiseSetEvent : std::uint8_t { None, Rise, Set };

// Room in each list of the day: positions 1..10; index 0 of the arrays below is never used.
inline constexpr int list_capacity = 10;

// Sun at the horizon: cos(90.86422222216923 deg), about -0.0151.
double sun_threshold();

// Moon at the horizon for its parallax p (degrees) at the sample.
double moon_threshold(double par);

struct RiseSetTracker {
    double prev_alt_sine = 0;  // alt_sine at the previous sample; 0 before the first
};

// Texts of one run, UTF-8. A later sunrise (sunset) replaces the earlier text. Moon events are
// counted without limit, but only the first ten of each kind are stored.
struct RiseSetTexts {
    std::string sunrise_text;
    std::string sunset_text;
    std::array<std::string, list_capacity + 1> moonrise_texts;  // positions 1..10
    std::array<std::string, list_capacity + 1> moonset_texts;   // positions 1..10
    int moonrise_count = 0;
    int moonset_count = 0;
};

// Detection step of one body at sample minute t with its alt_sine and threshold. Updates the
// tracker at every sample; detects only for 1 <= t <= 1440; records the event of minute t - 0.5.
RiseSetEvent rise_set_step(Body body, double t, double alt_sine, double threshold, RiseSetTracker& tracker,
                           RiseSetTexts& texts);

// "hh 時mm 分" with hour and minute right-aligned in three characters, for event minute m in [0, 1440).
std::string clock_text(double m);

// A whole number right-aligned in a field of three characters ("  7", " 45"); wider numbers keep all
// their digits. The clock fields of the day's texts.
std::string clock_field(long long n);

}  // namespace tg::engine
