// What a person reads about a tide gauge: the chart datum its heights are counted from, its name and
// the credit of its numbers.
#pragma once

#include <string_view>

#include "tides/gauge_table.h"

namespace tg::tides {

// How far the chart datum (最低水面, the tide-table datum) lies below mean sea level, in cm (positive).
double chart_datum_cm(const Gauge& gauge);

// The gauge's name for people (Japanese for the agency's ports).
std::string_view gauge_display_name(const Gauge& gauge);

// The credit line (Japanese) that must be shown with this gauge's numbers.
std::string_view gauge_attribution_ja(const Gauge& gauge);

}  // namespace tg::tides
