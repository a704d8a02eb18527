/*
 * Fills a ResultSheet with one computed day's texts and label visibility. fill_header writes texts
 * 1 to 9 from the request. refresh_sheet writes texts 10 to 45 from the run's rise/set and extreme
 * lists; it only ever sets labels visible and never hides one. sheet_for_run applies both, in that
 * order, to a fresh sheet. number_text formats the gravity values and the ranges and rates of the
 * extremes' table.
 */
#include "present/result_sheet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "texts/clocks.h"

namespace tg::present {

namespace {

using texts::extreme_clock;
using texts::extreme_time_text;
using texts::rise_set_text;

QString from_view(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString from_engine(const std::string& s) {
    return QString::fromStdString(s);
}

void show(ResultSheet& sheet, int index, const std::string& text) {
    sheet[index].text = from_engine(text);
    sheet[index].visible = true;
}

// Shows a label only for a non-empty text; an empty text leaves label and text as they were.
void show_if_set(ResultSheet& sheet, int index, const std::string& text) {
    if (!text.empty()) show(sheet, index, text);
}

// A whole number as text with room for a sign: " 5", " 1996", "-1".
QString str(int n) {
    // Only non-negatives get the leading blank, so str(5) is " 5" and str(-1) is "-1"; the minus
    // takes the blank's place.
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);
}

}  // namespace

// Only the first table line of each kind gets an initial text; the other slots start empty. Every
// visible flag and every frame starts false, so just the four date and station labels show.
ResultSheet::ResultSheet() {
    texts[field::v_tm(1)].text = from_view(initial_v_tm1);
    texts[field::v_wid(1)].text = from_view(initial_v_wid1);
    texts[field::v_cha(1)].text = from_view(initial_v_cha1);
    for (int i : {field::yy, field::mmdd, field::ken, field::timei}) texts[i].visible = true;
}

int field_index(std::string_view name) {
    for (int i = 0; i < sheet_size; ++i)
        if (sheet_field_names[i] == name) return i;
    return -1;
}

const SheetText* ResultSheet::find(std::string_view name) const {
    const int i = field_index(name);
    return i < 0 ? nullptr : &texts[i];
}

std::array<QString, sheet_size> ResultSheet::record_texts() const {
    std::array<QString, sheet_size> out;
    for (int i = 0; i < sheet_size; ++i) out[i] = texts[i].text;
    return out;
}

QString number_text(float n) {
    if (std::isnan(n)) return QStringLiteral(" NaN");
    if (std::isinf(n)) return n < 0 ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
    // A negative zero gets no "-", because the next line returns " 0" for both zeros.
    const QString sign = std::signbit(n) && n != 0 ? QStringLiteral("-") : QStringLiteral(" ");
    if (n == 0) return QStringLiteral(" 0");

    // Seven significant digits of the single's exact value: "d.dddddde±xx".
    char buf[32];
    // "%.6e" rounds to seven significant digits, e.g. 1234.5678 gives "1.234568e+03".
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(n)));
    const std::string s(buf);
    const std::size_t e_pos = s.find('e');
    // The digits without the point ("1234568") and the exponent (3) are taken apart so each form
    // below can place the point itself.
    std::string digits = s.substr(0, 1) + s.substr(2, e_pos - 2);
    const int exponent = std::atoi(s.c_str() + e_pos + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string body;
    // Exponent form, e.g. 0.001 prints as "1.000000e-03", trims to digits "1" with exponent -3,
    // and becomes "1E-03". Rounding up to 1E+07 moves the exponent to 7 and lands here too.
    if (exponent >= 7 || exponent < -2) {
        body = digits.substr(0, 1);
        if (count > 1) body += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body += tail;
    } else if (exponent < 0) {
        // A leading point with -exponent-1 zeros: 0.05 has digits "5" and exponent -2, giving
        // ".05".
        body = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number padded with zeros: 100 has digits "1", exponent 2 and count 1, giving
        // "100"; otherwise, as for 1234.568, the point goes after exponent+1 digits.
        body = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        body = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return sign + QString::fromLatin1(body);
}

void refresh_sheet(ResultSheet& sheet, const engine::RiseSetList& rise_set,
                   const engine::ExtremeList& extremes) {
    using engine::Body;
    using engine::RiseSetEvent;
    show(sheet, field::sr, rise_set_text(rise_set, Body::Sun, RiseSetEvent::Rise));
    show(sheet, field::ss, rise_set_text(rise_set, Body::Sun, RiseSetEvent::Set));

    show(sheet, field::mr1, rise_set_text(rise_set, Body::Moon, RiseSetEvent::Rise, 0));
    show(sheet, field::ms1, rise_set_text(rise_set, Body::Moon, RiseSetEvent::Set, 0));
    show_if_set(sheet, field::mr2, rise_set_text(rise_set, Body::Moon, RiseSetEvent::Rise, 1));
    show_if_set(sheet, field::ms2, rise_set_text(rise_set, Body::Moon, RiseSetEvent::Set, 1));

    // The first two time labels of each kind show even while empty, the third and fourth once set.
    sheet.frame(Frame::max_ti) = true;
    for (int k = 1; k <= 4; ++k) {
        // +1 asks for maxima and -1 for minima; k-1 is the 0-based position in each list.
        const std::string time = extreme_time_text(extremes, +1, k - 1);
        if (k <= 2)
            show(sheet, field::j_max(k), time);
        else
            show_if_set(sheet, field::j_max(k), time);
    }
    sheet.frame(Frame::min_ti) = true;
    for (int k = 1; k <= 4; ++k) {
        const std::string time = extreme_time_text(extremes, -1, k - 1);
        if (k <= 2)
            show(sheet, field::j_min(k), time);
        else
            show_if_set(sheet, field::j_min(k), time);
    }

    sheet.frame(Frame::waku) = true;
    sheet.frame(Frame::waku1) = true;
    sheet.frame(Frame::waku2) = true;

    // Lines for the first eight extremes; the ninth and tenth are listed but have no line on the sheet.
    const std::span<const engine::Extreme> listed = extremes.listed();
    // v_tm has eight slots, so only the first eight listed extremes get a line.
    for (std::size_t i = 0; i < listed.size() && i < 8; ++i) {
        const engine::Extreme& e = listed[i];
        const int k = static_cast<int>(i) + 1;
        const QString line = (e.kind > 0 ? QStringLiteral("MAX") : QStringLiteral("MIN")) +
                             from_engine(extreme_clock(e.minute)) + QStringLiteral("  ") +
                             number_text(engine::to_micro_gal(e.value));
        sheet[field::v_tm(k)] = {line, true};
        // Extreme k (from the second on) fills range and rate slot k-1, because the first extreme
        // has no predecessor. With a single extreme, the initial v_wid1 and v_cha1 texts stay.
        if (k >= 2) {
            sheet[field::v_wid(k - 1)] = {number_text(engine::extreme_range(extremes, k - 1)), true};
            sheet[field::v_cha(k - 1)] = {number_text(engine::extreme_rate(extremes, k - 1)), true};
        }
    }
}

QString tide_time_text(int hour, int minute) {
    // Pads to three characters: 5 becomes "  5" and 12 becomes " 12".
    const auto field3 = [](int n) { return (n < 10 ? QStringLiteral(" ") : QString()) + str(n); };
    return field3(hour) + QStringLiteral(" 時 ") + field3(minute) + QStringLiteral(" 分");
}

void fill_header(ResultSheet& sheet, const day::DayRequest& request) {
    // right() drops str's blank once the field is full: 1996 gives "1996", 3 gives " 3" and 12
    // gives "12".
    sheet[field::yy].text = str(request.date.year).right(4);
    sheet[field::mmdd].text =
        str(request.date.month).right(2) + QStringLiteral("/") + str(request.date.day).right(2);
    sheet[field::ken].text = from_engine(request.ken_name);
    sheet[field::timei].text = from_engine(request.timei_name);

    const day::TideData& tides = request.tides;
    sheet[field::SI].text = from_engine(tides.si_name);
    sheet[field::SI].visible = !tides.si_name.empty();

    // Both headings are cleared first; each set tide time turns its heading back on, so a heading
    // shows when at least one of its two times is set.
    sheet.frame(Frame::si_max) = false;
    sheet.frame(Frame::si_min) = false;

    struct TideField {
        int index;
        const day::TideTime& time;
        Frame heading;
    };
    const TideField times[] = {
        {field::M1, tides.man1, Frame::si_max},
        {field::M2, tides.man2, Frame::si_max},
        {field::K1, tides.kan1, Frame::si_min},
        {field::K2, tides.kan2, Frame::si_min},
    };
    for (const TideField& t : times) {
        if (!t.time.is_set()) {
            // An unset time hides its label but leaves its earlier text in the record.
            sheet[t.index].visible = false;
            continue;
        }
        sheet[t.index] = {tide_time_text(t.time.hour, t.time.minute), true};
        sheet.frame(t.heading) = true;
    }
}

ResultSheet sheet_for_run(const engine::DayRun& run, const day::DayRequest& request) {
    ResultSheet sheet;
    fill_header(sheet, request);
    refresh_sheet(sheet, run.pass.rise_set, run.pass.extremes);
    return sheet;
}

}  // namespace tg::present
