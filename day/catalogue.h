// The built-in station catalogue: 125 tide stations by three-digit code, in prefecture groups of
// sixteen codes, and the prefecture labels of the map that list the groups. Plain data, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tg::day {

// Cells 0 to 999, one per code.
inline constexpr int catalogue_cells = 1000;
inline constexpr int station_count = 125;

// Group k (0 to 47) owns the sixteen codes 20 k + 11 to 20 k + 26; no station has a code below 11 or
// one whose value modulo 20 is 7, 8, 9 or 10. A group's stations fill its first codes without gaps.
inline constexpr int group_size = 16;
inline constexpr int group_stride = 20;
inline constexpr int group_count = 48;
constexpr int group_first_code(int k) {
    return group_stride * k + 11;
}

// Three parallel arrays indexed by code. A text is the code in three digits, a space and the name
// (UTF-8, exactly as the station is known: "051秋田" has no space, "035 牛ノ首岬 " ends with one).
// Latitude in degrees north, longitude in degrees east. Cells without a station hold "", 0 and 0.
struct StationCatalogue {
    std::array<std::string, catalogue_cells> station_text;
    std::array<double, catalogue_cells> station_lat{};
    std::array<double, catalogue_cells> station_lon{};
};

// Writes the 125 stations into their cells; every other cell is left as it is (empty in a fresh
// catalogue).
void fill_catalogue(StationCatalogue& catalogue);

// The sixteen texts of the cells first_code to first_code + 15, in code order, empty ones included.
// Cells outside 0..999 count as empty.
std::array<std::string, group_size> group_stations(const StationCatalogue& catalogue, int first_code);

// Code of a station text: the decimal value of its first three characters ("051秋田" gives 51).
// Gives -1 when the text is shorter than three bytes or one of them is not an ASCII digit, so the
// result is either -1 or a valid cell index 0..999.
std::int16_t station_code_of(std::string_view text);

// A prefecture label on the map of the settings screen. `caption` is the label's text, `prefecture`
// the prefecture text the screen shows and keeps; the label lists the group `first_code`, whose
// first `stations` cells hold stations. Position and size in twips from the top left of the settings
// screen's client area.
struct PrefectureLabel {
    std::string_view name;
    std::string_view caption;
    std::string_view prefecture;
    int first_code = 0;
    int stations = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The 46 labels. The groups 511 and 631 have no label: their stations are in the catalogue but no
// label lists them; Tottori's label lists the group 911.
inline constexpr std::array<PrefectureLabel, 46> prefecture_labels{{
    {"hokkaidou", "北海道", "北海道", 11, 16, 2760, 3300, 495, 195},
    {"Aomori", "青森", "青森県", 31, 16, 4260, 3480, 375, 165},
    {"Akita", "秋田", "秋田県", 51, 12, 4080, 3690, 375, 165},
    {"Yamagata", "山形", "山形県", 71, 2, 3900, 4020, 375, 165},
    {"Iwate", "岩手", "岩手県", 91, 3, 4260, 3900, 375, 165},
    {"Nigata", "新潟", "新潟県", 111, 3, 3600, 4200, 375, 165},
    {"Isikawa", "石川", "石川県", 131, 2, 2760, 4200, 375, 195},
    {"Fukusima", "福島", "福島県", 151, 2, 3840, 4530, 375, 165},
    {"Tiba", "千葉", "千葉県", 171, 2, 3600, 4920, 375, 165},
    {"Toyama", "富山", "富山県", 191, 1, 3180, 4230, 375, 165},
    {"Kanagawa", "神奈川", "神奈川県", 211, 1, 3000, 4830, 495, 165},
    {"Tokyo", "東京", "東京都", 231, 5, 3240, 5070, 375, 165},
    {"Nagano", "長野", "長野県", 251, 3, 3000, 4440, 375, 195},
    {"Sizuoka", "静岡", "静岡県", 271, 4, 2760, 5100, 375, 195},
    {"Yamanasi", "山梨", "山梨県", 291, 2, 3120, 4620, 375, 195},
    {"Gifu", "岐阜", "岐阜県", 311, 2, 2760, 4650, 375, 195},
    {"Aiti", "愛知", "愛知県", 331, 1, 2640, 4860, 375, 165},
    {"Mie", "三重", "三重県", 351, 3, 2340, 5100, 375, 195},
    {"Fukui", "福井", "福井県", 371, 2, 2640, 4410, 375, 195},
    {"Siga", "滋賀", "滋賀県", 391, 1, 2400, 4620, 375, 165},
    {"Oosaka", "大阪", "大阪府", 411, 1, 2040, 4650, 375, 165},
    {"Nara", "奈良", "奈良県", 431, 1, 2220, 4800, 375, 165},
    {"Wakayama", "和歌山", "和歌山県", 451, 2, 2040, 4950, 525, 165},
    {"Hyougo", "兵庫", "兵庫県", 471, 3, 2100, 4470, 375, 165},
    {"Kyouto", "京都", "京都府", 491, 2, 2280, 4320, 375, 165},
    {"Tokusima", "徳島", "徳島県", 531, 1, 1680, 4860, 375, 165},
    {"Kouti", "高知", "高知県", 551, 3, 1260, 4890, 375, 165},
    {"Yamaguti", "山口", "山口県", 571, 1, 1140, 4230, 375, 165},
    {"Hirosima", "広島", "広島県", 591, 1, 1380, 4380, 375, 165},
    {"Fukuoka", "福岡", "福岡県", 611, 1, 780, 4380, 375, 165},
    {"Kumamoto", "熊本", "熊本県", 651, 1, 540, 4680, 375, 165},
    {"Ooita", "大分", "大分県", 671, 1, 900, 4590, 375, 165},
    {"Kagosima", "鹿児島", "鹿児島県", 691, 2, 360, 5040, 495, 165},
    {"Miyazaki", "宮崎", "宮崎県", 711, 1, 840, 4800, 375, 165},
    {"Nagasaki", "長崎", "長崎県", 731, 3, 360, 4440, 375, 165},
    {"Okinawa", "沖縄", "沖縄県", 751, 4, 600, 2760, 435, 165},
    {"Okayama", "岡山", "岡山県", 771, 1, 1740, 4410, 375, 165},
    {"Simane", "島根", "島根県", 791, 3, 1560, 4200, 375, 165},
    {"Gunma", "群馬", "群馬県", 811, 1, 3420, 4410, 375, 165},
    {"Totigi", "栃木", "栃木県", 831, 1, 3480, 4620, 375, 165},
    {"Ibaragi", "茨城", "茨城県", 851, 1, 3840, 4740, 375, 135},
    {"Miyagi", "宮城", "宮城県", 871, 1, 4020, 4260, 375, 165},
    {"Saitama", "埼玉県", "埼玉県", 891, 1, 3480, 4770, 375, 165},
    {"Tottori", "鳥取", "鳥取県", 911, 1, 1920, 4260, 375, 165},
    {"Ehime", "愛媛", "愛媛県", 931, 1, 1260, 4680, 375, 195},
    {"Kagawa", "香川", "香川県", 951, 1, 1680, 4680, 375, 165},
}};

// The label that lists station code `code` (one of the first `stations` codes of its group), or
// nullptr when no label lists it.
constexpr const PrefectureLabel* label_listing(int code) {
    for (const PrefectureLabel& label : prefecture_labels) {
        if (code >= label.first_code && code < label.first_code + label.stations) return &label;
    }
    return nullptr;
}

// Prefecture text of the label that lists station code `code`; empty when no label lists it
// (511, 631, and every code without a station).
constexpr std::string_view prefecture_text_of(int code) {
    const PrefectureLabel* label = label_listing(code);
    return label != nullptr ? label->prefecture : std::string_view{};
}

}  // namespace tg::day
