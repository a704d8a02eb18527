// The built-in station catalogue: 125 tide stations by three-digit code, in prefecture groups of
// sixteen codes, and the prefectures that list the groups. Plain data, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tg::day {

// Codes run from 0 to 999.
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

// A station of the catalogue. Its text is the code in three digits, a space and the name (UTF-8,
// exactly as the station is known: "051秋田" has no space, "035 牛ノ首岬 " ends with one). Latitude
// in degrees north, longitude in degrees east.
struct Station {
    int code = 0;
    std::string_view text;
    double lat = 0;
    double lon = 0;
};

// The 125 stations, compiled in and constant: every instance is the same catalogue, so a function
// that looks stations up takes one without anybody filling it.
class StationCatalogue {
  public:
    // The station of a code, or nullptr when no station has it (any int, negative ones included).
    // Constant time.
    const Station* find(int code) const;
    // The text of the station of a code; empty when there is none.
    std::string_view text(int code) const;
    // The stations in code order.
    std::span<const Station> stations() const;
};

inline constexpr StationCatalogue station_catalogue{};

// The sixteen texts of the codes first_code to first_code + 15, in code order, empty ones included.
std::array<std::string, group_size> group_stations(const StationCatalogue& catalogue, int first_code);

// Code of a station text: the decimal value of its first three characters ("051秋田" gives 51).
// Gives -1 when the text is shorter than three bytes or one of them is not an ASCII digit, so the
// result is either -1 or a valid cell index 0..999.
std::int16_t station_code_of(std::string_view text);

// A prefecture whose label on the map lists a group: the prefecture text the day carries, the group's
// first code and how many of its first cells hold stations.
struct Prefecture {
    std::string_view prefecture;
    int first_code = 0;
    int stations = 0;
};

// The 46 prefectures the map lists, in the order of their labels. The groups 511 and 631 are listed
// by none: their stations are in the catalogue but no label lists them; Tottori lists the group 911.
inline constexpr std::array<Prefecture, 46> prefectures{{
    {"北海道", 11, 16},   {"青森県", 31, 16}, {"秋田県", 51, 12},   {"山形県", 71, 2},  {"岩手県", 91, 3},
    {"新潟県", 111, 3},   {"石川県", 131, 2}, {"福島県", 151, 2},   {"千葉県", 171, 2}, {"富山県", 191, 1},
    {"神奈川県", 211, 1}, {"東京都", 231, 5}, {"長野県", 251, 3},   {"静岡県", 271, 4}, {"山梨県", 291, 2},
    {"岐阜県", 311, 2},   {"愛知県", 331, 1}, {"三重県", 351, 3},   {"福井県", 371, 2}, {"滋賀県", 391, 1},
    {"大阪府", 411, 1},   {"奈良県", 431, 1}, {"和歌山県", 451, 2}, {"兵庫県", 471, 3}, {"京都府", 491, 2},
    {"徳島県", 531, 1},   {"高知県", 551, 3}, {"山口県", 571, 1},   {"広島県", 591, 1}, {"福岡県", 611, 1},
    {"熊本県", 651, 1},   {"大分県", 671, 1}, {"鹿児島県", 691, 2}, {"宮崎県", 711, 1}, {"長崎県", 731, 3},
    {"沖縄県", 751, 4},   {"岡山県", 771, 1}, {"島根県", 791, 3},   {"群馬県", 811, 1}, {"栃木県", 831, 1},
    {"茨城県", 851, 1},   {"宮城県", 871, 1}, {"埼玉県", 891, 1},   {"鳥取県", 911, 1}, {"愛媛県", 931, 1},
    {"香川県", 951, 1},
}};

// The prefecture that lists station code `code` (one of the first `stations` codes of its group), or
// nullptr when none lists it.
constexpr const Prefecture* prefecture_listing(int code) {
    for (const Prefecture& p : prefectures) {
        if (code >= p.first_code && code < p.first_code + p.stations) return &p;
    }
    return nullptr;
}

// The prefecture whose group begins at `first_code`, or nullptr.
constexpr const Prefecture* prefecture_of_group(int first_code) {
    for (const Prefecture& p : prefectures) {
        if (p.first_code == first_code) return &p;
    }
    return nullptr;
}

// Prefecture text of the prefecture that lists station code `code`; empty when none lists it (511,
// 631, and every code without a station).
constexpr std::string_view prefecture_text_of(int code) {
    const Prefecture* p = prefecture_listing(code);
    return p != nullptr ? p->prefecture : std::string_view{};
}

}  // namespace tg::day
