// Calendar arithmetic: month lengths, the day number of a date and back, weekdays, and the time
// argument T. Every date rule of the program is here.
#pragma once

namespace tg::engine {

// Degrees to radians as the engine uses it everywhere (not the library's pi/180, from which it
// differs in the last digits). Every sine, cosine and tangent of the engine takes degrees * deg_to_rad.
inline constexpr double deg_to_rad = 0.017453292519943278;

// Local time is UTC+9; 0.375 day is those 9 hours.
inline constexpr double jst_offset_days = 0.375;

// A calendar date as the settings hold it (four-digit year).
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// Dates the application admits: calendar dates from 1980-01-01 to 2079-12-31.
inline constexpr int first_admitted_year = 1980;
inline constexpr int last_admitted_year = 2079;
bool is_admitted_date(const Date& date);

// Days of a month of the Gregorian calendar (28 to 31); 0 for a month outside 1..12.
int days_in_month(int year, int month);

// The calendar date of day number n (1 is 1975-01-01, as day_number counts), for 1901-01-01 to
// 2099-12-31.
Date date_of_day_number(int n);

// Day of the week of a date on the day number's count: 0 Sunday, 1 Monday, ..., 6 Saturday.
int weekday_of(const Date& date);

// Truncation toward zero of a double ("Fix").
double fix(double x);

// Day number N of a date: whole days from 31 December 1974 (N = 0), held in a double.
// Exact for 1901-01-01 to 2099-12-31, where every year divisible by 4 is a leap year.
double day_number(int year, int month, int day);

// Time argument T in Julian years of 365.25 days from 1975 January 0.0 UT, with the fixed clock
// correction, for minute e (0..1440) of the local (JST) day whose day number is n.
double time_argument(double n, double e);

// The uncorrected t = (N + e/1440 - 0.375) / 365.25 of the same instant.
double julian_years(double n, double e);

}  // namespace tg::engine
