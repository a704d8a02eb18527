// Speed of what follows the engine, off screen, for "331 名古屋" on 15 July 1996 with the example
// day's tide data: a whole calculation run with its drawing and sheet (goal: at most 5 ms a day),
// saving the day (goal: at most 20 ms) and reading it back as the viewer does on opening (goal: at
// most 20 ms).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "cli/confirmed_day.h"
#include "cli/qt/day_outputs.h"
#include "cli/qt/offscreen_gui.h"
#include "engine/day_run.h"
#include "present/graph.h"
#include "present/result_sheet.h"
#include "store/result_store.h"
#include "ui/drawing/picture_box.h"

namespace {

using namespace tg;

day::ConfirmedDay bench_day(const QString& working_dir) {
    cli::Options options;
    options.station_code = 331;
    options.date = engine::Date{1996, 7, 15};
    options.tide_class = "大潮";
    options.high_tides = {{5, 12}, {17, 40}};
    options.low_tides = {{11, 3}};
    const day::StationCatalogue* const catalogue = &day::station_catalogue;
    return cli::confirmed_day_for(options, *catalogue, day::result_root_of(working_dir.toStdString()));
}

// The result screen's run: compute the day, draw it over the background on a fresh picture, and
// fill the sheet.
void whole_run(benchmark::State& state) {
    const day::DayRequest request = bench_day(QStringLiteral("/tmp")).request;
    const engine::Station station = request.station();
    const engine::Date date = request.date;
    for (auto _ : state) {
        const auto run = std::make_unique<engine::DayRun>(engine::compute_day(date, station));
        ui::PictureBox box(present::graph_width, present::graph_height);
        box.set_picture(present::graph_background());
        present::draw_day(box, *run);
        const present::ResultSheet sheet = present::sheet_for_run(*run, request);
        benchmark::DoNotOptimize(box.image().constBits());
        benchmark::DoNotOptimize(sheet.texts.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(whole_run)->Unit(benchmark::kMillisecond);

// The drawing alone, for comparison with the whole run.
void drawing_alone(benchmark::State& state) {
    const engine::DayRun run =
        engine::compute_day(engine::Date{1996, 7, 15}, {35.166666666666664, 136.96666666666667});
    for (auto _ : state) {
        ui::PictureBox box(present::graph_width, present::graph_height);
        box.set_picture(present::graph_background());
        present::draw_day(box, run);
        benchmark::DoNotOptimize(box.image().constBits());
    }
}
BENCHMARK(drawing_alone)->Unit(benchmark::kMillisecond);

// A day computed once, with its picture and record texts, and a working directory to save it in.
struct SavedDay {
    QTemporaryDir dir;
    day::ConfirmedDay day;
    QImage picture;
    store::RecordTexts texts;

    SavedDay() : day(bench_day(dir.path())) {
        const engine::DayRun run = engine::compute_day(day.request.date, day.request.station());
        picture = cli::day_picture(run);
        texts = cli::record_texts_for(run, day.request);
    }
};

// Saving replaces the day saved by the iteration before (the first also makes the folders).
void save_day(benchmark::State& state) {
    SavedDay day;
    for (auto _ : state) {
        const store::SaveResult result = store::save_day_result(day.picture, day.texts, day.day.location);
        if (!result.saved) {
            state.SkipWithError("the day could not be saved");
            break;
        }
    }
}
BENCHMARK(save_day)->Unit(benchmark::kMillisecond);

// What the viewer reads on opening: the day picture and the day record.
void load_day(benchmark::State& state) {
    SavedDay day;
    if (!store::save_day_result(day.picture, day.texts, day.day.location).saved) {
        state.SkipWithError("the day could not be saved");
        return;
    }
    const QString bmp = QString::fromStdString(day.day.location.bmp_path);
    const QString dat = QString::fromStdString(day.day.location.dat_path);
    for (auto _ : state) {
        const store::LoadedDay loaded = store::load_day_result(bmp, dat);
        if (!loaded.record_readable() || loaded.picture.isNull()) {
            state.SkipWithError("the saved day could not be read");
            break;
        }
        benchmark::DoNotOptimize(loaded.picture.constBits());
    }
}
BENCHMARK(load_day)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tg::cli::OffscreenGui gui;  // fonts for the drawing, without a display
    if (!gui.start()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
