#include "bench/libm_calls.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

namespace tg::bench {

MathReplay::MathReplay(const std::string& work) {
    const std::string command = std::string(TG_RECORD_CALLS) + " " + work;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return;
    MathCall call;
    while (std::fread(&call, sizeof call, 1, pipe) == 1) {
        const auto f = static_cast<std::size_t>(call.function);
        if (f >= by_function_.size()) break;
        by_function_[f].push_back(call.x);
        if (takes_two(call.function)) by_function_[f].push_back(call.y);
    }
    if (::pclose(pipe) != 0) by_function_ = {};
}

namespace {

constexpr std::array<const char*, static_cast<std::size_t>(MathFunction::Count)> function_names{
    "sin", "cos", "sincos", "tan", "asin", "acos", "atan2", "pow", "fmod", "remainder"};

std::size_t calls_of(const std::vector<double>& arguments, MathFunction f) {
    return takes_two(f) ? arguments.size() / 2 : arguments.size();
}

}  // namespace

std::size_t MathReplay::size() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < by_function_.size(); ++i) n += calls_of(by_function_[i], MathFunction(i));
    return n;
}

std::string MathReplay::count_text() const {
    std::string text;
    for (std::size_t i = 0; i < by_function_.size(); ++i) {
        const std::size_t n = calls_of(by_function_[i], MathFunction(i));
        if (n == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::string(function_names[i]) + " " + std::to_string(n);
    }
    return text;
}

double MathReplay::run(std::size_t part, std::size_t parts) const {
    double sum = 0;
    auto each = [&](MathFunction f, auto call) {
        const std::vector<double>& args = by_function_[static_cast<std::size_t>(f)];
        const std::size_t n = calls_of(args, f);
        const std::size_t first = n * part / parts;
        const std::size_t last = n * (part + 1) / parts;
        if constexpr (std::is_invocable_v<decltype(call), double>) {
            for (std::size_t i = first; i < last; ++i) sum += call(args[i]);
        } else {
            for (std::size_t i = first; i < last; ++i) sum += call(args[2 * i], args[2 * i + 1]);
        }
    };
    each(MathFunction::Sin, [](double x) { return std::sin(x); });
    each(MathFunction::Cos, [](double x) { return std::cos(x); });
    each(MathFunction::SinCos, [](double x) {
        double s = 0;
        double c = 0;
        ::sincos(x, &s, &c);
        return s + c;
    });
    each(MathFunction::Tan, [](double x) { return std::tan(x); });
    each(MathFunction::Asin, [](double x) { return std::asin(x); });
    each(MathFunction::Acos, [](double x) { return std::acos(x); });
    each(MathFunction::Atan2, [](double x, double y) { return std::atan2(x, y); });
    each(MathFunction::Pow, [](double x, double y) { return std::pow(x, y); });
    each(MathFunction::Fmod, [](double x, double y) { return std::fmod(x, y); });
    each(MathFunction::Remainder, [](double x, double y) { return std::remainder(x, y); });
    return sum;
}

}  // namespace tg::bench
