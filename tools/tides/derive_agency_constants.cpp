// Derives the harmonic constants of the Japan Meteorological Agency's ports from the agency's own
// hourly predictions (tools/tides/jma-2026), and compares the library's high and low waters with the
// agency's printed ones.
//
//   derive_agency_constants fit DATA_DIR OUT_CPP OUT_MD
//       Fits every port's 60 constituents and mean level by least squares over the year's hourly
//       heights, with the library's own equilibrium arguments and nodal corrections (f and u held at
//       the middle of the year, as the tables hold them), writes the gauge table and a Markdown table
//       of each port's fit residual. A port whose residual exceeds the limit is left out.
//   derive_agency_constants compare DATA_DIR [PORT...]
//       Compares the compiled-in agency gauges' high and low waters with the printed ones of the year
//       (every port that has them, or the ports named) and prints the figures.
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tides/constituents.h"
#include "tides/high_low.h"
#include "tides/prediction.h"
#include "tides/station_tides.h"

namespace {

using namespace tg::tides;

// The constituents of the Japanese tables, by the names of tides/constituents.h.
const std::vector<std::string_view> fitted_names{
    "SA",   "SSA", "MM",   "MSF", "MF",   "2Q1",  "SGM",  "Q1",     "RHO1",    "O1",   "MP1",  "M1",
    "CHI1", "PI1", "P1",   "S1",  "K1",   "PSI1", "PHI1", "THETA1", "J1",      "SO1",  "OO1",  "OQ2",
    "MNS2", "2N2", "MU2",  "N2",  "NU2",  "OP2",  "M2",   "MKS2",   "LAMBDA2", "L2",   "T2",   "S2",
    "R2",   "K2",  "MSN2", "KJ2", "2SM2", "MO3",  "M3",   "SO3",    "MK3",     "SK3",  "MN4",  "M4",
    "SN4",  "MS4", "MK4",  "S4",  "SK4",  "2MN6", "M6",   "MSN6",   "2MS6",    "2MK6", "2SM6", "MSK6",
};

// A port's fit is rejected above this residual (cm rms): the heights are whole centimetres, whose
// rounding alone gives about 0.29 cm.
constexpr double residual_limit_cm = 0.7;

struct Port {
    std::string code;
    std::string name;
    std::string pref;
    double lat = 0;
    double lon = 0;
};

// The few fields of the agency's station list (one flat JSON array of objects).
std::vector<Port> read_ports(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<Port> ports;
    auto field = [&](std::size_t from, std::size_t to, const std::string& key) {
        const std::size_t k = text.find("\"" + key + "\"", from);
        if (k == std::string::npos || k > to) return std::string();
        std::size_t v = text.find(':', k) + 1;
        while (text[v] == ' ') ++v;
        if (text[v] == '"') {
            const std::size_t end = text.find('"', v + 1);
            return text.substr(v + 1, end - v - 1);
        }
        std::size_t end = v;
        while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != '\n') ++end;
        return text.substr(v, end - v);
    };
    std::size_t at = 0;
    while ((at = text.find('{', at)) != std::string::npos) {
        const std::size_t end = text.find('}', at);
        Port p{field(at, end, "code"), field(at, end, "name"), field(at, end, "pref"),
               std::stod(field(at, end, "lat")), std::stod(field(at, end, "lon"))};
        ports.push_back(p);
        at = end;
    }
    std::sort(ports.begin(), ports.end(), [](const Port& a, const Port& b) { return a.code < b.code; });
    return ports;
}

struct Printed {
    WaterKind kind;
    int minute;  // after 00:00 JST of the day
    int height;  // cm above the datum
};

struct DayLine {
    tg::engine::Date date;
    std::array<int, 24> hourly{};
    std::vector<Printed> printed;
    bool has_printed = false;
};

int field_int(const std::string& line, std::size_t from, std::size_t width) {
    return std::stoi(line.substr(from, width));
}

std::vector<DayLine> read_days(const std::string& path) {
    std::ifstream in(path);
    std::vector<DayLine> days;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 80) continue;
        DayLine d;
        for (int h = 0; h < 24; ++h) d.hourly[h] = field_int(line, 3 * h, 3);
        d.date = {2000 + field_int(line, 72, 2), field_int(line, 74, 2), field_int(line, 76, 2)};
        if (line.size() >= 136) {
            d.has_printed = true;
            for (int j = 0; j < 8; ++j) {
                const std::string cell = line.substr(80 + 7 * j, 7);
                if (cell == "9999999") continue;
                // Hour and minute are two characters each, space-padded ("7 2" is 07:02).
                const int minute = field_int(cell, 0, 2) * 60 + field_int(cell, 2, 2);
                d.printed.push_back(
                    {j < 4 ? WaterKind::high : WaterKind::low, minute, field_int(cell, 4, 3)});
            }
        }
        days.push_back(d);
    }
    return days;
}

int column_of(std::string_view name) {
    for (int k = 0; k < constituent_count; ++k) {
        if (constituents[k].name == name) return k;
    }
    std::cerr << "unknown constituent " << name << "\n";
    std::exit(2);
}

struct Fit {
    std::array<HarmonicConstant, constituent_count> constants{};
    double mean_cm = 0;
    double rms_cm = 0;
    double worst_cm = 0;
    int hours = 0;
};

Fit fit_port(const std::vector<DayLine>& days) {
    std::vector<int> columns;
    Gauge unit;
    unit.yearly_nodal = true;
    for (std::string_view n : fitted_names) {
        columns.push_back(column_of(n));
        unit.constants[columns.back()] = {1.0f, 0.0f};
    }
    const int n_const = static_cast<int>(columns.size());
    const int rows = static_cast<int>(days.size()) * 24;
    Eigen::MatrixXd a(rows, 1 + 2 * n_const);
    Eigen::VectorXd y(rows);
    int r = 0;
    for (const DayLine& d : days) {
        // The prediction's own day: f and V0 + u of each constituent (unit amplitude, zero phase lag),
        // in the order of `constituents`, which is the order of `columns` sorted.
        const DayTide day = *prepare_day(unit, d.date);
        std::vector<int> sorted = columns;
        std::sort(sorted.begin(), sorted.end());
        for (int h = 0; h < 24; ++h, ++r) {
            a(r, 0) = 1.0;
            for (int i = 0; i < day.count; ++i) {
                const int j =
                    static_cast<int>(std::find(columns.begin(), columns.end(), sorted[i]) - columns.begin());
                const double angle = day.phase[i] + day.speed[i] * 60.0 * h;
                a(r, 1 + 2 * j) = day.amplitude[i] * std::cos(angle);
                a(r, 2 + 2 * j) = day.amplitude[i] * std::sin(angle);
            }
            y(r) = d.hourly[h];
        }
    }
    const Eigen::VectorXd x = a.colPivHouseholderQr().solve(y);
    const Eigen::VectorXd res = a * x - y;
    Fit fit;
    fit.hours = rows;
    fit.mean_cm = x(0);
    fit.rms_cm = std::sqrt(res.squaredNorm() / rows);
    fit.worst_cm = res.cwiseAbs().maxCoeff();
    for (int j = 0; j < n_const; ++j) {
        const double c = x(1 + 2 * j);
        const double s = x(2 + 2 * j);
        double g = std::atan2(s, c) * 180.0 / std::numbers::pi;
        if (g < 0) g += 360.0;
        if (g >= 360.0) g -= 360.0;
        fit.constants[columns[j]] = {static_cast<float>(std::hypot(c, s) / 100.0), static_cast<float>(g)};
    }
    return fit;
}

std::string float_text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9gf", static_cast<double>(v));
    std::string s = buf;
    if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s.insert(s.size() - 1, ".0");
    return s;
}

int run_fit(const std::string& dir, const std::string& out_cpp, const std::string& out_md) {
    const std::vector<Port> ports = read_ports(dir + "/stations.json");
    std::ostringstream rows;
    std::ostringstream md;
    md << "# Fit of the agency's ports\n\n"
       << "Generated by `tools/tides/regenerate_agency_table.sh`; do not edit by hand. For each of the "
          "agency's ports: the mean level (cm above its tide-table datum, so the depth of that datum "
          "below mean sea level), the rms and worst residual (cm) of the least-squares fit of the 60 "
          "constituents to the year's hourly heights, and whether the port was kept (a residual above "
       << residual_limit_cm << " cm rms rejects it).\n\n"
       << "| code | port | prefecture | hours | mean level (cm) | rms (cm) | worst (cm) | kept |\n"
       << "|---|---|---|---:|---:|---:|---:|---|\n";
    int kept = 0;
    double rms_lo = 1e9;
    double rms_hi = 0;
    for (const Port& p : ports) {
        const std::vector<DayLine> days = read_days(dir + "/hourly/" + p.code + ".txt");
        if (days.size() < 365) {
            std::cerr << p.code << ": " << days.size() << " days\n";
            return 2;
        }
        const Fit fit = fit_port(days);
        const bool keep = fit.rms_cm <= residual_limit_cm;
        char line[256];
        std::snprintf(line, sizeof line, "| %s | %s | %s | %d | %.2f | %.3f | %.2f | %s |\n", p.code.c_str(),
                      p.name.c_str(), p.pref.c_str(), fit.hours, fit.mean_cm, fit.rms_cm, fit.worst_cm,
                      keep ? "yes" : "no");
        md << line;
        rms_lo = std::min(rms_lo, fit.rms_cm);
        rms_hi = std::max(rms_hi, fit.rms_cm);
        if (!keep) continue;
        ++kept;
        char head[256];
        std::snprintf(head, sizeof head, "    {\"jma/%s\", \"%s\", \"JMA 2026\", %.6f, %.6f, %.4f, {{\n",
                      p.code.c_str(), p.name.c_str(), p.lat, p.lon, -fit.mean_cm / 100.0);
        rows << head;
        for (int k = 0; k < constituent_count; ++k) {
            rows << (k % 5 == 0 ? "        " : " ") << "{" << float_text(fit.constants[k].amplitude) << ", "
                 << float_text(fit.constants[k].phase) << "},";
            if (k % 5 == 4 || k + 1 == constituent_count) rows << "\n";
        }
        char tail[64];
        std::snprintf(tail, sizeof tail, "    }}, %.4f, true},\n", fit.mean_cm / 100.0);
        rows << tail;
    }
    md << "\n"
       << kept << " of " << ports.size() << " ports kept; rms from " << rms_lo << " to " << rms_hi
       << " cm.\n";
    std::ofstream cpp(out_cpp);
    cpp << "// The Japan Meteorological Agency's " << kept
        << " ports as tide gauges, with harmonic constants fitted to the agency's\n"
           "// 2026 hourly predictions. Generated by tools/tides/regenerate_agency_table.sh from "
           "tools/tides/jma-2026;\n// do not edit by hand.\n"
           "#include \"tides/gauge_table.h\"\n\n// clang-format off\nnamespace tg::tides {\nnamespace {\n\n"
           "// id, Japanese name, source, latitude, longitude, datum (m, as lat_above_msl), the amplitude "
           "(m)\n"
           "// and phase lag (degrees) of each constituent, the tide-table datum below mean sea level (m),\n"
           "// nodal corrections held over the year.\n"
           "const std::array<Gauge, "
        << kept << "> table{{\n"
        << rows.str() << "}};\n\n}  // namespace\n\nconst std::span<const Gauge> agency_gauges{table};\n\n"
        << "const std::string_view agency_data_attribution =\n"
           "    \"出典：気象庁ホームページ "
           "潮位表（https://www.data.jma.go.jp/kaiyou/db/tide/suisan/）の数値を加工して作成\";\n\n"
           "}  // namespace tg::tides\n// clang-format on\n";
    std::ofstream(out_md) << md.str();
    std::cerr << kept << " of " << ports.size() << " ports kept; rms " << rms_lo << ".." << rms_hi << " cm\n";
    return 0;
}

// Matches the computed waters of a year with the printed ones, kind by kind, over the year as one
// series (so that a water a minute either side of midnight is still the same water): a printed water
// finds the nearest computed one of its kind within 60 minutes that no other took.
struct Water {
    WaterKind kind;
    long minute;  // after 00:00 JST of the year's first day
    double height_cm;
    tg::engine::Date date;
};

int run_compare(const std::string& dir, const std::vector<std::string>& only) {
    const bool detail = std::getenv("TG_COMPARE_DETAIL") != nullptr;
    long printed_n = 0;
    long found = 0;
    long extra = 0;
    std::vector<int> dts;
    double worst_dh = 0;
    for (const Gauge& g : agency_gauges) {
        const std::string code(g.id.substr(4));
        if (!only.empty() && std::find(only.begin(), only.end(), code) == only.end()) continue;
        const std::vector<DayLine> days = read_days(dir + "/hourly/" + code + ".txt");
        if (days.empty() || !days.front().has_printed) continue;
        std::vector<Water> printed;
        std::vector<Water> computed;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const DayLine& d = days[i];
            const long base = static_cast<long>(i) * 1440;
            for (const Printed& p : d.printed)
                printed.push_back({p.kind, base + p.minute, double(p.height), d.date});
            const GaugeDay day = *gauge_day({&g, 0.0}, d.date);
            for (const TideEvent& e : day.waters)
                computed.push_back(
                    {e.kind, base + e.whole_minute, height_cm(e.height) + g.datum_below_msl * 100.0, d.date});
        }
        std::vector<bool> used(computed.size(), false);
        long port_missing = 0;
        long port_extra = 0;
        auto say = [&](const char* what, const Water& w) {
            if (!detail) return;
            std::printf("%s %04d-%02d-%02d %s %s %02ld:%02ld %.1f\n", code.c_str(), w.date.year, w.date.month,
                        w.date.day, what, w.kind == WaterKind::high ? "high" : "low", w.minute % 1440 / 60,
                        w.minute % 60, w.height_cm);
        };
        for (const Water& p : printed) {
            ++printed_n;
            // The computed waters are in time order: look near p only.
            const auto from = std::lower_bound(computed.begin(), computed.end(), p.minute - 60,
                                               [](const Water& w, long m) { return w.minute < m; });
            long best = -1;
            for (auto it = from; it != computed.end() && it->minute <= p.minute + 60; ++it) {
                const long i = it - computed.begin();
                if (it->kind != p.kind || used[i]) continue;
                if (best < 0 || std::abs(it->minute - p.minute) < std::abs(computed[best].minute - p.minute))
                    best = i;
            }
            if (best < 0) {
                ++port_missing;
                say("missing", p);
                continue;
            }
            used[best] = true;
            ++found;
            dts.push_back(static_cast<int>(std::abs(computed[best].minute - p.minute)));
            worst_dh = std::max(worst_dh, std::fabs(std::round(computed[best].height_cm) - p.height_cm));
        }
        for (std::size_t i = 0; i < computed.size(); ++i) {
            if (used[i]) continue;
            ++port_extra;
            say("extra", computed[i]);
        }
        extra += port_extra;
        if (port_extra + port_missing > 0)
            std::printf("%s %.*s: %ld missing, %ld extra\n", code.c_str(), static_cast<int>(g.name.size()),
                        g.name.data(), port_missing, port_extra);
    }
    std::sort(dts.begin(), dts.end());
    auto pct = [&](double q) {
        return dts.empty() ? 0 : dts[static_cast<std::size_t>(q * (dts.size() - 1))];
    };
    std::printf(
        "printed %ld, found %ld (%.2f %%), extra %ld; |dt| median %d, p90 %d, p99 %d, worst %d min; "
        "worst height %.0f cm\n",
        printed_n, found, printed_n ? 100.0 * found / printed_n : 0.0, extra, pct(0.5), pct(0.9), pct(0.99),
        dts.empty() ? 0 : dts.back(), worst_dh);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "fit") return run_fit(args[1], args[2], args[3]);
    if (args.size() >= 2 && args[0] == "compare")
        return run_compare(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    std::cerr << "usage: derive_agency_constants fit DATA_DIR OUT_CPP OUT_MD | compare DATA_DIR [PORT...]\n";
    return 2;
}
