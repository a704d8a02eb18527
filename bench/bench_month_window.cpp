// The month table window's first paint: from nothing to the first picture of the window (the month
// computed, the window built, shown and painted), for a station with a gauge; the goal is 50 ms. Also
// a move to the next month with its repaint, and the printout's sheet at three times the size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "screens/month_table_window.h"
#include "ui/drawing/fonts.h"

namespace {

using tg::screens::MonthTableWindow;

void first_paint(benchmark::State& state) {
    QImage target(tg::screens::month_table_frame.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        MonthTableWindow window(331, {1996, 7});
        window.show();
        window.render(&target);
        benchmark::DoNotOptimize(target.bits());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(first_paint)->Unit(benchmark::kMillisecond);

void next_month_and_repaint(benchmark::State& state) {
    QImage target(tg::screens::month_table_frame.size(), QImage::Format_RGB32);
    MonthTableWindow window(331, {1996, 7});
    window.show();
    for (auto _ : state) {
        window.show_month({1996, 8});
        window.render(&target);
        window.show_month({1996, 7});
        window.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(next_month_and_repaint)->Unit(benchmark::kMillisecond);

void printout_sheet(benchmark::State& state) {
    MonthTableWindow window(331, {1996, 7});
    for (auto _ : state) {
        QImage image = window.sheet_image(3.0);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(printout_sheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tg::ui::install_font_substitutions();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
