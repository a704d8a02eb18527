#include "texts/gauge_texts.h"

namespace tg::texts {

std::string_view gauge_display_name(const tides::Gauge& gauge) {
    return gauge.name;
}

std::string gauge_credit(const tides::Gauge& gauge) {
    if (gauge.id.starts_with("jma/")) return std::string(tides::agency_data_attribution) + "。";
    return "潮汐調和定数: Neaps tide database (https://github.com/openwatersio/tide-database)。出典: "
           "Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants based on GESLA-4 "
           "sea-level records, SEANOE, https://doi.org/10.17882/109129。CC BY 4.0 "
           "(https://creativecommons.org/licenses/by/4.0/) により利用、加工あり。";
}

}  // namespace tg::texts
