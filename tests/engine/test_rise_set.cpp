#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/calendar.h"
#include "engine/rise_set.h"
#include "texts/clocks.h"

namespace tg::engine {

void PrintTo(const RiseSet& e, std::ostream* os) {
    *os << (e.body == Body::Sun ? "Sun " : "Moon ") << (e.kind == RiseSetEvent::Rise ? "rise" : "set")
        << " at " << e.minute;
}

namespace {

using texts::clock_text;

// The text of the n-th stored event of a body and kind, as the result sheet shows it.
std::string text_of(const RiseSetList& list, Body body, RiseSetEvent kind, int n = 0) {
    return texts::rise_set_text(list, body, kind, n);
}

TEST(Thresholds, SunConstantAndMoonByParallax) {
    EXPECT_NEAR(sun_threshold(), -0.015083, 1e-6);  // about -0.0151
    EXPECT_EQ(sun_threshold(), std::cos(90.86422222216923 * deg_to_rad));
    EXPECT_EQ(moon_threshold(0.9), std::cos((90.58333333333333 - 0.9) * deg_to_rad));
    EXPECT_GT(moon_threshold(0.9), 0);  // the Moon's horizon lies above the true one at its usual parallax
    EXPECT_LT(moon_threshold(0.5), 0);
}

struct ClockRow {
    double minute;
    const char* text;
};

TEST(ClockText, FieldsOfThreeCharacters) {
    const ClockRow rows[] = {{307, "  5 時  7 分"}, {1065, " 17 時 45 分"}, {600, " 10 時  0 分"},
                             {289, "  4 時 49 分"}, {1146, " 19 時  6 分"}, {0, "  0 時  0 分"},
                             {1, "  0 時  1 分"},   {1439, " 23 時 59 分"}};
    for (const ClockRow& row : rows) {
        EXPECT_EQ(clock_text(row.minute), row.text) << row.minute;
    }
}

TEST(ClockText, OutOfDayMinutesGiveTextNotFailure) {
    EXPECT_EQ(clock_text(1441), " 24 時  1 分");
    EXPECT_FALSE(clock_text(std::nan("")).empty());
    EXPECT_FALSE(clock_text(1e300).empty());
}

// Drives one body's detection over (t, alt_sine) samples as the pass does, collecting the events.
struct Detection {
    RiseSetTracker tracker;
    RiseSetList list;
    std::vector<std::pair<double, RiseSetEvent>> events;

    void run(Body body, double threshold, const std::vector<std::pair<double, double>>& samples) {
        for (const auto& [t, alt] : samples) {
            const RiseSetEvent e = rise_set_step(body, t, alt, threshold, tracker, list);
            if (e != RiseSetEvent::None) {
                events.emplace_back(t, e);
            }
        }
    }
};

struct WindowRow {
    const char* name;
    std::vector<std::pair<double, double>> samples;  // (t, alt_sine); threshold 0
    std::vector<std::pair<double, RiseSetEvent>> events;
};

TEST(RiseSetStep, DetectionWindowAndStrictComparisons) {
    using E = RiseSetEvent;
    const WindowRow rows[] = {
        {"rise_between_0.5_and_1.5_is_minute_1", {{-0.5, -1}, {0.5, -1}, {1.5, 1}}, {{1.5, E::Rise}}},
        {"set_between_1438.5_and_1439.5_is_minute_1439", {{1438.5, 1}, {1439.5, -1}}, {{1439.5, E::Set}}},
        {"crossing_before_0.5_not_found", {{-1.5, -1}, {-0.5, -1}, {0.5, 1}, {1.5, 1}}, {}},
        {"crossing_after_1439.5_not_found", {{1439.5, 1}, {1440.5, -1}, {1441.5, -1}}, {}},
        // The tracker follows every sample, inside the window or not.
        {"first_sample_in_window_compares_with_0.5", {{0.5, 1}, {1.5, -1}}, {{1.5, E::Set}}},
        // A sample exactly on the threshold is neither above nor below: no event at it or after it.
        {"exact_hit_on_the_way_up", {{100.5, -1}, {101.5, 0}, {102.5, 1}}, {}},
        {"exact_hit_on_the_way_down", {{100.5, 1}, {101.5, 0}, {102.5, -1}}, {}},
        {"touch_and_back", {{100.5, -1}, {101.5, 0}, {102.5, -1}}, {}},
        {"rise_then_set", {{10.5, -1}, {11.5, 1}, {12.5, 1}, {13.5, -1}}, {{11.5, E::Rise}, {13.5, E::Set}}},
    };
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(row.name);
        Detection d;
        d.run(Body::Moon, 0.0, row.samples);
        EXPECT_EQ(d.events, row.events);
    }
}

TEST(RiseSetStep, StartsFromZeroBeforeTheFirstSample) {
    RiseSetTracker tracker;
    RiseSetList list;
    EXPECT_EQ(tracker.prev_alt_sine, 0);
    // In the window at once: 0 against a threshold of -0.5 counts as above.
    EXPECT_EQ(rise_set_step(Body::Moon, 5.5, -0.7, -0.5, tracker, list), RiseSetEvent::Set);
    EXPECT_EQ(tracker.prev_alt_sine, -0.7);
}

TEST(RiseSetStep, SunTextsUseTheEventMinuteAndTheLaterEventWins) {
    Detection d;
    const double thr = sun_threshold();
    d.run(Body::Sun, thr, {{288.5, thr - 0.001}, {289.5, thr + 0.001}, {1145.5, 0.2}, {1146.5, thr - 0.001}});
    EXPECT_EQ(text_of(d.list, Body::Sun, RiseSetEvent::Rise), "日の出    4 時 49 分");
    EXPECT_EQ(text_of(d.list, Body::Sun, RiseSetEvent::Set), "日の入り 19 時  6 分");
    d.run(Body::Sun, thr, {{1200.5, thr + 0.5}, {1201.5, thr - 0.5}});
    EXPECT_EQ(text_of(d.list, Body::Sun, RiseSetEvent::Set), "日の入り 20 時  1 分");
    EXPECT_EQ(d.list.found(Body::Moon, RiseSetEvent::Rise) + d.list.found(Body::Moon, RiseSetEvent::Set), 0);
    // Each later event took the place of the one before it (the first sample, below a tracker at 0,
    // was a set at minute 288), and the list stays in time order.
    EXPECT_EQ(d.list.found(Body::Sun, RiseSetEvent::Set), 3);
    EXPECT_EQ(d.list.found(Body::Sun, RiseSetEvent::Rise), 2);
    ASSERT_EQ(d.list.events().size(), 2U);
    EXPECT_EQ(d.list.events()[0], (RiseSet{Body::Sun, RiseSetEvent::Rise, 1200}));
    EXPECT_EQ(d.list.events()[1], (RiseSet{Body::Sun, RiseSetEvent::Set, 1201}));
}

TEST(RiseSetStep, MoonEventsFillTheListsInTimeOrder) {
    Detection d;
    d.run(Body::Moon, 0.0,
          {{264.5, -0.1}, {265.5, 0.1}, {700.5, 0.1}, {701.5, -0.1}, {1300.5, -0.1}, {1301.5, 0.1}});
    EXPECT_EQ(d.list.found(Body::Moon, RiseSetEvent::Rise), 2);
    EXPECT_EQ(d.list.found(Body::Moon, RiseSetEvent::Set), 1);
    EXPECT_EQ(text_of(d.list, Body::Moon, RiseSetEvent::Rise, 0), "月の出    4 時 25 分");
    EXPECT_EQ(text_of(d.list, Body::Moon, RiseSetEvent::Rise, 1), "月の出   21 時 41 分");
    EXPECT_EQ(text_of(d.list, Body::Moon, RiseSetEvent::Set, 0), "月の入り 11 時 41 分");
    EXPECT_TRUE(text_of(d.list, Body::Moon, RiseSetEvent::Set, 1).empty());
    EXPECT_TRUE(text_of(d.list, Body::Sun, RiseSetEvent::Rise).empty());
    // The list in time order, minutes as numbers.
    const std::vector<RiseSet> expected{{Body::Moon, RiseSetEvent::Rise, 265},
                                        {Body::Moon, RiseSetEvent::Set, 701},
                                        {Body::Moon, RiseSetEvent::Rise, 1301}};
    EXPECT_EQ(std::vector<RiseSet>(d.list.events().begin(), d.list.events().end()), expected);
}

TEST(RiseSetStep, MoreThanTenMoonEventsAreCountedNotStored) {
    // Thirteen rises and thirteen sets: each list keeps its first ten, the counts go on.
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i < 52; ++i) {
        samples.emplace_back(10.5 + i, (i / 2) % 2 == 0 ? -1.0 : 1.0);
    }
    Detection d;
    d.run(Body::Moon, 0.0, samples);
    EXPECT_EQ(d.list.found(Body::Moon, RiseSetEvent::Rise), 13);
    EXPECT_EQ(d.list.found(Body::Moon, RiseSetEvent::Set), 12);
    EXPECT_EQ(text_of(d.list, Body::Moon, RiseSetEvent::Rise, 9),
              "月の出    0 時 48 分");  // tenth rise: sample 48.5
    EXPECT_EQ(text_of(d.list, Body::Moon, RiseSetEvent::Set, 9), "月の入り  0 時 50 分");
    EXPECT_TRUE(text_of(d.list, Body::Moon, RiseSetEvent::Rise, 10).empty());
    EXPECT_EQ(d.list.events().size(), 20U);
}

}  // namespace
}  // namespace tg::engine
