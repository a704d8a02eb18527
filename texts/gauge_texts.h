// What a person reads about a tide gauge: its name and the credit of its numbers. Plain C++, UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "tides/gauge_table.h"

namespace tg::texts {

// The gauge's name for people (Japanese for the agency's ports).
std::string_view gauge_display_name(const tides::Gauge& gauge);

// The credit that is shown with this gauge's numbers, one text per source of data, as a sentence
// ending in "。": for the agency's ports tides::agency_data_attribution, for the open database's gauges
// its attribution in Japanese (tools/tides/README.md). The sea-tide chart and the month sheet show
// this same text.
std::string gauge_credit(const tides::Gauge& gauge);

}  // namespace tg::texts
