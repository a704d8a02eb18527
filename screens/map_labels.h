// The prefecture labels over the map of Japan on the settings and deletion screens: where each
// stands and what it says. Each lists the stations of its prefecture's group (day/catalogue.h).
#pragma once

#include <array>
#include <string_view>

#include "day/catalogue.h"

namespace tg::screens {

// A prefecture label. `name` is the control's name, `caption` its text; it lists the group that begins
// at `first_code`. Position and size in twips from the top left of the settings screen's client area.
struct PrefectureLabel {
    std::string_view name;
    std::string_view caption;
    int first_code = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The prefecture the label lists: its text and its group.
    constexpr const day::Prefecture& prefecture() const { return *day::prefecture_of_group(first_code); }
};

// The 46 labels, one per prefecture of day::prefectures and in its order.
inline constexpr std::array<PrefectureLabel, 46> prefecture_labels{{
    {"hokkaidou", "北海道", 11, 2760, 3300, 495, 195}, {"Aomori", "青森", 31, 4260, 3480, 375, 165},
    {"Akita", "秋田", 51, 4080, 3690, 375, 165},       {"Yamagata", "山形", 71, 3900, 4020, 375, 165},
    {"Iwate", "岩手", 91, 4260, 3900, 375, 165},       {"Nigata", "新潟", 111, 3600, 4200, 375, 165},
    {"Isikawa", "石川", 131, 2760, 4200, 375, 195},    {"Fukusima", "福島", 151, 3840, 4530, 375, 165},
    {"Tiba", "千葉", 171, 3600, 4920, 375, 165},       {"Toyama", "富山", 191, 3180, 4230, 375, 165},
    {"Kanagawa", "神奈川", 211, 3000, 4830, 495, 165}, {"Tokyo", "東京", 231, 3240, 5070, 375, 165},
    {"Nagano", "長野", 251, 3000, 4440, 375, 195},     {"Sizuoka", "静岡", 271, 2760, 5100, 375, 195},
    {"Yamanasi", "山梨", 291, 3120, 4620, 375, 195},   {"Gifu", "岐阜", 311, 2760, 4650, 375, 195},
    {"Aiti", "愛知", 331, 2640, 4860, 375, 165},       {"Mie", "三重", 351, 2340, 5100, 375, 195},
    {"Fukui", "福井", 371, 2640, 4410, 375, 195},      {"Siga", "滋賀", 391, 2400, 4620, 375, 165},
    {"Oosaka", "大阪", 411, 2040, 4650, 375, 165},     {"Nara", "奈良", 431, 2220, 4800, 375, 165},
    {"Wakayama", "和歌山", 451, 2040, 4950, 525, 165}, {"Hyougo", "兵庫", 471, 2100, 4470, 375, 165},
    {"Kyouto", "京都", 491, 2280, 4320, 375, 165},     {"Tokusima", "徳島", 531, 1680, 4860, 375, 165},
    {"Kouti", "高知", 551, 1260, 4890, 375, 165},      {"Yamaguti", "山口", 571, 1140, 4230, 375, 165},
    {"Hirosima", "広島", 591, 1380, 4380, 375, 165},   {"Fukuoka", "福岡", 611, 780, 4380, 375, 165},
    {"Kumamoto", "熊本", 651, 540, 4680, 375, 165},    {"Ooita", "大分", 671, 900, 4590, 375, 165},
    {"Kagosima", "鹿児島", 691, 360, 5040, 495, 165},  {"Miyazaki", "宮崎", 711, 840, 4800, 375, 165},
    {"Nagasaki", "長崎", 731, 360, 4440, 375, 165},    {"Okinawa", "沖縄", 751, 600, 2760, 435, 165},
    {"Okayama", "岡山", 771, 1740, 4410, 375, 165},    {"Simane", "島根", 791, 1560, 4200, 375, 165},
    {"Gunma", "群馬", 811, 3420, 4410, 375, 165},      {"Totigi", "栃木", 831, 3480, 4620, 375, 165},
    {"Ibaragi", "茨城", 851, 3840, 4740, 375, 135},    {"Miyagi", "宮城", 871, 4020, 4260, 375, 165},
    {"Saitama", "埼玉県", 891, 3480, 4770, 375, 165},  {"Tottori", "鳥取", 911, 1920, 4260, 375, 165},
    {"Ehime", "愛媛", 931, 1260, 4680, 375, 195},      {"Kagawa", "香川", 951, 1680, 4680, 375, 165},
}};

constexpr bool labels_match_prefectures() {
    for (std::size_t i = 0; i < prefecture_labels.size(); ++i) {
        if (prefecture_labels[i].first_code != day::prefectures[i].first_code) return false;
    }
    return true;
}
static_assert(labels_match_prefectures(), "one label per prefecture, in the same order");

}  // namespace tg::screens
