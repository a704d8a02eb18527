#include "texts/names.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace tg::texts {

std::string_view tide_class_name(tides::TideClass tide_class) {
    switch (tide_class) {
        case tides::TideClass::oshio:
            return "大潮";
        case tides::TideClass::nakashio:
            return "中潮";
        case tides::TideClass::koshio:
            return "小潮";
        case tides::TideClass::nagashio:
            return "長潮";
        case tides::TideClass::wakashio:
            return "若潮";
    }
    return {};
}

std::optional<tides::TideClass> tide_class_of(std::string_view name) {
    for (const tides::TideClass c :
         {tides::TideClass::oshio, tides::TideClass::nakashio, tides::TideClass::koshio,
          tides::TideClass::nagashio, tides::TideClass::wakashio}) {
        if (tide_class_name(c) == name) return c;
    }
    return std::nullopt;
}

std::string_view holiday_name(month::HolidayName name) {
    using N = month::HolidayName;
    switch (name) {
        case N::ganjitsu:
            return "元日";
        case N::seijin_no_hi:
            return "成人の日";
        case N::kenkoku_kinen_no_hi:
            return "建国記念の日";
        case N::tenno_tanjobi:
            return "天皇誕生日";
        case N::shunbun_no_hi:
            return "春分の日";
        case N::midori_no_hi:
            return "みどりの日";
        case N::showa_no_hi:
            return "昭和の日";
        case N::kenpo_kinenbi:
            return "憲法記念日";
        case N::kodomo_no_hi:
            return "こどもの日";
        case N::umi_no_hi:
            return "海の日";
        case N::yama_no_hi:
            return "山の日";
        case N::keiro_no_hi:
            return "敬老の日";
        case N::shubun_no_hi:
            return "秋分の日";
        case N::taiiku_no_hi:
            return "体育の日";
        case N::sports_no_hi:
            return "スポーツの日";
        case N::bunka_no_hi:
            return "文化の日";
        case N::kinro_kansha_no_hi:
            return "勤労感謝の日";
        case N::taiso_no_rei:
            return "昭和天皇の大喪の礼";
        case N::sokuirei_seiden_no_gi:
            return "即位礼正殿の儀";
        case N::kekkon_no_gi:
            return "皇太子徳仁親王の結婚の儀";
        case N::sokui_no_hi:
            return "天皇の即位の日";
        case N::furikae_kyujitsu:
            return "振替休日";
        case N::kokumin_no_kyujitsu:
            return "国民の休日";
    }
    return {};
}

std::string_view weekday_name(int weekday) {
    static constexpr std::array<std::string_view, 7> names{"日", "月", "火", "水", "木", "金", "土"};
    return names[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

std::string station_code_text(int code) {
    std::string text = std::to_string(code);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

std::string moon_age_text(double age) {
    if (!std::isfinite(age) || age < 0) age = 0;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", std::floor(age * 10.0 + 0.5) / 10.0);
    return text.data();
}

}  // namespace tg::texts
