// High and low waters of a JST day.
#pragma once

#include <vector>

#include "tides/prediction.h"

namespace tg::tides {

enum class WaterKind { high, low };

// A high or low water: the minute after 00:00 JST, the same rounded to the nearest whole minute,
// and the height above mean sea level in metres.
struct TideEvent {
    WaterKind kind = WaterKind::high;
    double minute = 0;
    int whole_minute = 0;
    double height = 0;
};

// Every turning point of the predicted curve between minutes `from` and `to` after 00:00 JST, in time
// order, highs and lows alternating: each sign change of the rate on a ten-minute scan, refined on
// the rate and its derivatives to well under a second. The scan turns each constituent's phasor by a
// complex multiplication per step, and the refinement turns the scan's phasors by Taylor series;
// where such a quick result lies near a rounding edge of what is printed (half a minute, a multiple of
// 0.1 mm) the turning points are found as first written, with a sine and cosine per constituent and
// refinement step, so that both ways print the same. Two turning points closer together than the
// scan step can be missed; such a pair differs in height by well under a millimetre.
std::vector<TideEvent> turning_points(const DayTide& day, double from, double to);

// Where the curve is nearly flat it can wobble: a high and a low next to each other are one stand of
// the tide, not two tides, when their height difference (metres) times their time apart (minutes) is
// below this. Printed tide tables list such a stand as no tide at all: 1 cm over two and a half hours
// is a stand, and so is 5 cm over half an hour.
inline constexpr double flat_pair_measure = 1.5;

// How flat a pair of neighbouring turning points is: height difference in metres times minutes apart.
double pair_flatness(const TideEvent& a, const TideEvent& b);

// Drops flat pairs from alternating turning points, the flattest pair first, until none is left;
// highs and lows still alternate.
void drop_flat_pairs(std::vector<TideEvent>& events);

// Margin in minutes on either side of the day over which drop_flat_pairs judges the day's edges, so
// that two days agree about the turning points near their common midnight.
inline constexpr double day_margin = 720.0;

// The day's high and low waters in time order: the turning points from 12 hours before the day to 12
// hours after it, without flat pairs, then those whose time rounded to the minute falls on the day
// (whole minute 0..1439; `minute` may lie up to half a minute outside the day).
std::vector<TideEvent> high_low_waters(const DayTide& day);

}  // namespace tg::tides
