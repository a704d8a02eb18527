#include "texts/clocks.h"

#include <cmath>

namespace tg::texts {

namespace {

// Two digits at least: a zero before 0..9.
std::string two_digits(int n) {
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string clock_hhmm(int minute) {
    if (minute < 0) minute = 0;
    return two_digits(minute / 60) + ":" + two_digits(minute % 60);
}

std::string iso_date(const engine::Date& date) {
    std::string year = std::to_string(date.year);
    if (date.year >= 0 && year.size() < 4) year.insert(0, 4 - year.size(), '0');
    return year + "-" + two_digits(date.month) + "-" + two_digits(date.day);
}

std::string clock_field(long long n) {
    std::string s = std::to_string(n);
    if (s.size() < 3) {
        s.insert(0, 3 - s.size(), ' ');
    }
    return s;
}

std::string clock_text(double m) {
    if (!std::isfinite(m) || std::fabs(m) > 1e15) {
        m = 0;  // not a minute of any day; keeps the text short instead of failing
    }
    const double minute = m - 60 * std::trunc(m / 60);
    const double hour = (m - minute) / 60;
    return clock_field(std::llround(hour)) + " 時" + clock_field(std::llround(minute)) + " 分";
}

std::string rise_set_text(const engine::RiseSet& event) {
    const bool rise = event.kind == engine::RiseSetEvent::Rise;
    const char* head =
        event.body == engine::Body::Sun ? (rise ? "日の出  " : "日の入り") : (rise ? "月の出  " : "月の入り");
    return head + clock_text(event.minute);
}

std::string rise_set_text(const engine::RiseSetList& list, engine::Body body, engine::RiseSetEvent kind,
                          int n) {
    const engine::RiseSet* event = list.find(body, kind, n);
    return event != nullptr ? rise_set_text(*event) : std::string();
}

std::string extreme_clock(int minute) {
    return clock_field(minute / 60) + ":" + clock_field(minute % 60);
}

std::string extreme_time_text(int minute) {
    return clock_field(minute / 60) + " 時 " + clock_field(minute % 60) + " 分";
}

std::string extreme_time_text(const engine::ExtremeList& list, int kind, int n) {
    const engine::Extreme* extreme = list.find(kind, n);
    return extreme != nullptr ? extreme_time_text(extreme->minute) : std::string();
}

}  // namespace tg::texts
