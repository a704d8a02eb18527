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

std::string_view gauge_display_name(const Gauge& gauge) {
    return gauge.name;
}

std::string_view gauge_attribution_ja(const Gauge& gauge) {
    if (gauge.id.starts_with("jma/")) return agency_data_attribution;
    return "潮汐調和定数: Neaps tide database (https://github.com/openwatersio/tide-database)。出典: "
           "Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants based on GESLA-4 "
           "sea-level records, SEANOE, https://doi.org/10.17882/109129。CC BY 4.0 "
           "(https://creativecommons.org/licenses/by/4.0/) により利用、加工あり。";
}

}  // namespace tg::tides
