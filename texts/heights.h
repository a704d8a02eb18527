// Sea heights as the outputs give them: centimetres above the gauge's mean sea level (the command's
// json and csv) or above its chart datum 最低水面 (the tide tables, the month sheet, the sea-tide chart,
// a person's month csv). Plain C++, UTF-8.
#pragma once

#include <string_view>

#include "tides/gauge_table.h"

namespace tg::texts {

// A height above mean sea level in metres as centimetres to the whole millimetre (1.2345 -> 123.5,
// -0.0504 -> -5.0): the command's json and csv.
double height_cm_to_mm(double metres);

// A height above mean sea level (metres) as a tide table gives it: centimetres above the gauge's chart
// datum 最低水面, not rounded.
double tide_table_cm(const tides::Gauge& gauge, double metres);

// A height in whole centimetres, rounded to the nearest (half away from zero): above mean sea level
// without a gauge, above the gauge's chart datum with one.
int whole_cm(double metres, const tides::Gauge* gauge = nullptr);

// What the chart and the month sheet say once of their heights.
inline constexpr std::string_view chart_datum_caption = "潮位: cm、最低水面（潮位表基準面）上";

}  // namespace tg::texts
