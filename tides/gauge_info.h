// The chart datum a tide gauge's heights are counted from in a tide table.
#pragma once

#include "tides/gauge_table.h"

namespace tg::tides {

// How far the chart datum (最低水面, the tide-table datum) lies below mean sea level, in cm (positive).
double chart_datum_cm(const Gauge& gauge);

}  // namespace tg::tides
