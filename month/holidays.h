// Japanese public holidays of a calendar date, 1980 to 2079, by the rules of the national holidays act
// (国民の祝日に関する法律) and the special laws that moved or added single days. Plain C++, no Qt.
//
// Sources: the act as amended in 1985, 1995, 1998, 2001, 2005, 2014 and 2018, the special laws of 1989,
// 1990, 1993, 2018 (2019's enthronement) and 2018/2020 (the days moved for the Tokyo games of 2020 and
// 2021), and the Cabinet Office's list 「国民の祝日について」. The equinox days follow the formula
// that the National Astronomical Observatory's yearly announcement agrees with over 1980 to 2099
// (see equinox_day). The rule tables are in holidays.cpp; docs/month.md says how they were checked.
#pragma once

#include <optional>

namespace tg::month {

// Dates the holiday rules are kept for.
inline constexpr int first_holiday_year = 1980;
inline constexpr int last_holiday_year = 2079;

enum class HolidayKind {
    national,    // a holiday of the act, or a day a special law made one
    substitute,  // 振替休日: a national holiday fell on a Sunday
    citizens,    // 国民の休日: a day between two national holidays
};

// Which holiday a day is; texts/names.h gives each its name as the law writes it.
enum class HolidayName {
    ganjitsu,               // 元日
    seijin_no_hi,           // 成人の日
    kenkoku_kinen_no_hi,    // 建国記念の日
    tenno_tanjobi,          // 天皇誕生日
    shunbun_no_hi,          // 春分の日
    midori_no_hi,           // みどりの日
    showa_no_hi,            // 昭和の日
    kenpo_kinenbi,          // 憲法記念日
    kodomo_no_hi,           // こどもの日
    umi_no_hi,              // 海の日
    yama_no_hi,             // 山の日
    keiro_no_hi,            // 敬老の日
    shubun_no_hi,           // 秋分の日
    taiiku_no_hi,           // 体育の日
    sports_no_hi,           // スポーツの日
    bunka_no_hi,            // 文化の日
    kinro_kansha_no_hi,     // 勤労感謝の日
    taiso_no_rei,           // 昭和天皇の大喪の礼
    sokuirei_seiden_no_gi,  // 即位礼正殿の儀
    kekkon_no_gi,           // 皇太子徳仁親王の結婚の儀
    sokui_no_hi,            // 天皇の即位の日
    furikae_kyujitsu,       // 振替休日
    kokumin_no_kyujitsu,    // 国民の休日
};

struct Holiday {
    HolidayKind kind = HolidayKind::national;
    HolidayName name = HolidayName::ganjitsu;
};

// Day of March (vernal) or September (autumnal) on which the equinox falls in Japan Standard Time,
// 1980 to 2099: floor(c + 0.242194 (y - 1980) - floor((y - 1980) / 4)) with c = 20.8431 for March
// and 23.2488 for September.
int equinox_day(int year, int month);

// The holiday of a date, or nothing for a working day (Saturdays and Sundays are not holidays as such).
// Dates outside 1980..2079, or that do not exist, have none.
std::optional<Holiday> holiday_of(int year, int month, int day);

}  // namespace tg::month
