// The library's mathematical calls a piece of work makes, with their arguments, and a replay of them:
// the floor a benchmark compares the work with.
//
// How the calls are counted: the program bench_record_calls (record_calls.cpp) is linked with
// -Wl,--wrap=sin,--wrap=cos,... (bench/CMakeLists.txt), so that every call the engine, the tides and
// the command make to one of those functions goes to __wrap_sin and so on, which records the call
// and then calls the library's own function (__real_sin). It runs the piece of work once and writes
// the calls to its standard output. A benchmark program reads them from there (load_math_calls) and
// replays them with the library's functions: the same arguments, one plain loop per function, and
// nothing else; the time the work cannot go below unless it makes fewer calls. The benchmark programs
// themselves are linked without the wrappers, so the work they time is the work as shipped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tg::bench {

enum class MathFunction : std::uint8_t {
    Sin,
    Cos,
    SinCos,
    Tan,
    Asin,
    Acos,
    Atan2,
    Pow,
    Fmod,
    Remainder,
    Count
};

// One call as bench_record_calls writes it.
struct MathCall {
    MathFunction function = MathFunction::Sin;
    double x = 0;
    double y = 0;  // second argument of atan2, pow, fmod and remainder
};

inline bool takes_two(MathFunction f) {
    return f == MathFunction::Atan2 || f == MathFunction::Pow || f == MathFunction::Fmod ||
           f == MathFunction::Remainder;
}

// Recorded calls sorted by function, ready for the replay: the replay then runs one plain loop of
// calls per function, with no dispatch between calls.
class MathReplay {
  public:
    // The calls of a piece of work that bench_record_calls knows by name ("station-day",
    // "csv-year"), read from that program's output; none when it cannot be run.
    explicit MathReplay(const std::string& work);

    std::size_t size() const;

    // Calls of each function, for the benchmark's label: "sin 123, cos 456, ...".
    std::string count_text() const;

    // Makes part `part` of `parts` of every function's calls (all of them for 0 of 1) with the
    // library's functions and returns the sum of the results, which keeps the calls from being dropped.
    double run(std::size_t part = 0, std::size_t parts = 1) const;

  private:
    // The arguments of each function's calls: x, or x and y in turn for the functions of two.
    std::array<std::vector<double>, static_cast<std::size_t>(MathFunction::Count)> by_function_;
};

}  // namespace tg::bench
