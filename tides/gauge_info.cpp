#include "tides/gauge_info.h"

#include <array>
#include <cstddef>

namespace tg::tides {

namespace {

// The column of a constituent in the gauge table.
std::size_t column_of(std::string_view name) {
    for (std::size_t k = 0; k < gauge_constituent_names.size(); ++k) {
        if (gauge_constituent_names[k] == name) return k;
    }
    return gauge_constituent_names.size();
}

}  // namespace

double chart_datum_cm(const Gauge& gauge) {
    // The agency's ports carry their own tide-table datum.
    if (gauge.datum_below_msl > 0) return gauge.datum_below_msl * 100.0;
    // The approximate lowest low water of Japanese tables: the four main constituents at their peak.
    static const std::array<std::size_t, 4> columns{column_of("M2"), column_of("S2"), column_of("K1"),
                                                    column_of("O1")};
    double sum = 0;
    for (const std::size_t k : columns) sum += static_cast<double>(gauge.constants[k].amplitude);
    return 100.0 * sum;
}

}  // namespace tg::tides
