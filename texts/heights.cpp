#include "texts/heights.h"

#include <cmath>

#include "tides/gauge_info.h"

namespace tg::texts {

double height_cm_to_mm(double metres) {
    return std::round(metres * 1000.0) / 10.0;
}

double tide_table_cm(const tides::Gauge& gauge, double metres) {
    return metres * 100.0 + tides::chart_datum_cm(gauge);
}

int whole_cm(double metres, const tides::Gauge* gauge) {
    return static_cast<int>(std::lround(gauge != nullptr ? tide_table_cm(*gauge, metres) : metres * 100.0));
}

}  // namespace tg::texts
