/*
 * Builds the result-tree names and paths of a day: the result root of a working folder, the
 * "YY_MM_DD" date folder, the three-digit station folder and the paths joined from them.
 */
#include "day/request.h"

#include <cstddef>

namespace tg::day {

namespace {

std::string two_digits(int value) {
    // Adding 100 before the second modulo keeps negatives in range: -5 gives 95, 2024 gives 24.
    const int n = ((value % 100) + 100) % 100;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string result_root_of(std::string_view working_dir) {
    std::string root(working_dir);
    // An empty folder gives "/elifatad".
    if (root.empty() || root.back() != '/') root += '/';
    return root + std::string(result_root_name);
}

std::string date_dir_of(int year, int month, int day) {
    return two_digits(year) + '_' + two_digits(month) + '_' + two_digits(day);
}

std::string stn_code_of(int station_code) {
    const int n = ((station_code % 1000) + 1000) % 1000;
    // 51 gives '0' followed by two_digits(51), "051".
    return static_cast<char>('0' + n / 100) + two_digits(n % 100);
}

DayLocation day_location(std::string_view result_root, std::string_view stn_code, std::string_view date_dir) {
    DayLocation location;
    location.result_root = std::string(result_root);
    location.stn_code = std::string(stn_code);
    location.date_dir = std::string(date_dir);
    // The file stem repeats the date folder: root/051/96_05_23/96_05_23.
    const std::string stem =
        location.result_root + '/' + location.stn_code + '/' + location.date_dir + '/' + location.date_dir;
    location.bmp_path = stem + ".bmp";
    location.dat_path = stem + ".dat";
    location.scratch_path = location.result_root + "/temp.bmp";
    return location;
}

}  // namespace tg::day
