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
