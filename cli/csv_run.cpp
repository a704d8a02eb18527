#include "cli/csv_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include "cli/csv.h"
#include "cli/messages.h"
#include "cli/ordered_chunks.h"
#include "engine/gravity.h"
#include "texts/csv.h"
#include "texts/names.h"
#include "tides/gauge_info.h"
#include "tides/station_tides.h"

namespace tg::cli {
namespace {

// Days whose skies are made together: a chunk of work is one station's days of one such window,
// a few milliseconds of computing and a few kilobytes of rows. The skies of a window take about
// 1.5 MB while its chunks are being made.
constexpr std::size_t days_per_window = 16;

bool before(const engine::Date& a, const engine::Date& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace

engine::Date next_day(const engine::Date& date) {
    engine::Date next = date;
    if (++next.day > engine::days_in_month(next.year, next.month)) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

std::vector<engine::Date> days_from_to(const engine::Date& first, const engine::Date& last) {
    std::vector<engine::Date> days;
    for (engine::Date d = first; !before(last, d); d = next_day(d)) days.push_back(d);
    return days;
}

std::vector<int> station_codes(const Options& options, const day::StationCatalogue& catalogue) {
    if (!options.all_stations) return {options.station_code};
    std::vector<int> codes;
    for (int code = 0; code < day::catalogue_cells; ++code) {
        if (catalogue.find(code) != nullptr) codes.push_back(code);
    }
    return codes;
}

int jobs_for(const Options& options) {
    if (options.jobs > 0) return options.jobs;
    return static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1U, static_cast<unsigned>(max_jobs)));
}

namespace {

// The gauges that serve the stations of a run, each once: stations that share a gauge share its
// prepared days.
struct RunGauges {
    std::vector<const tides::Gauge*> gauges;  // distinct, in order of first use
    std::vector<int> of_station;              // index into gauges by station of the run, -1: none

    RunGauges(const CsvRun& run, const day::StationCatalogue& catalogue) {
        for (const int code : run.codes) {
            const day::Station& station = *catalogue.find(code);
            const auto match = tides::gauge_for_place(station.lat, station.lon);
            int index = -1;
            if (match) {
                const auto found = std::find(gauges.begin(), gauges.end(), match->gauge);
                index = static_cast<int>(found - gauges.begin());
                if (found == gauges.end()) gauges.push_back(match->gauge);
            }
            of_station.push_back(index);
        }
    }
};

// A station-day's sea tides as the row writes them.
CsvTides csv_tides(const std::optional<tides::TideDay>& day, const tides::Gauge* gauge,
                   const std::vector<tides::TideEvent>& waters) {
    return {day ? texts::tide_class_name(day->tide_class) : std::string_view(),
            gauge != nullptr ? gauge->id : std::string_view(), waters,
            gauge != nullptr ? tides::chart_datum_cm(*gauge) : 0.0};
}

// The high and low waters of a gauge on a date (none outside the admitted dates).
std::vector<tides::TideEvent> gauge_waters(const tides::Gauge& gauge, const engine::Date& date) {
    const std::optional<tides::GaugeDay> day = tides::gauge_day({&gauge, 0.0}, date);
    return day ? day->waters : std::vector<tides::TideEvent>{};
}

// The skies of one window of days with their tide days, each made by the first chunk that needs it,
// once; and the gauges' waters of those days, each gauge-day made once as well.
class WindowSkies {
  public:
    WindowSkies(std::span<const engine::Date> days, const RunGauges& gauges)
        : days_(days),
          gauges_(gauges),
          slots_(std::make_unique<Slot[]>(days.size())),
          waters_(std::make_unique<Waters[]>(days.size() * gauges.gauges.size())) {}

    const engine::DaySky& sky(std::size_t day) { return slot(day).sky; }
    const std::optional<tides::TideDay>& tide_day(std::size_t day) { return slot(day).tide_day; }

    // The waters of the run's gauge `gauge` on the window's day `day`.
    const std::vector<tides::TideEvent>& waters(std::size_t day, std::size_t gauge) {
        Waters& w = waters_[day * gauges_.gauges.size() + gauge];
        std::call_once(w.made, [&] { w.events = gauge_waters(*gauges_.gauges[gauge], days_[day]); });
        return w.events;
    }

  private:
    struct Slot {
        std::once_flag made;
        engine::DaySky sky;
        std::optional<tides::TideDay> tide_day;
    };
    struct Waters {
        std::once_flag made;
        std::vector<tides::TideEvent> events;
    };
    Slot& slot(std::size_t day) {
        Slot& slot = slots_[day];
        std::call_once(slot.made, [&] {
            engine::fill_day_sky(slot.sky, days_[day]);
            slot.tide_day = tides::tide_day(days_[day]);
        });
        return slot;
    }

    std::span<const engine::Date> days_;
    const RunGauges& gauges_;
    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<Waters[]> waters_;
};

// The windows whose chunks are being made; a window is let go once every station has taken its days
// from it, so that only the few windows in work are held, however long the range.
class SkyCache {
  public:
    SkyCache(std::span<const engine::Date> days, std::size_t stations, const RunGauges& gauges)
        : days_(days), stations_(stations), gauges_(gauges) {}

    std::shared_ptr<WindowSkies> take(std::size_t window) {
        const std::lock_guard lock(mutex_);
        Entry& entry = live_[window];
        if (!entry.skies) {
            const std::size_t first = window * days_per_window;
            entry.skies = std::make_shared<WindowSkies>(
                days_.subspan(first, std::min(days_per_window, days_.size() - first)), gauges_);
        }
        return entry.skies;
    }

    void done(std::size_t window) {
        const std::lock_guard lock(mutex_);
        const auto entry = live_.find(window);
        if (entry != live_.end() && ++entry->second.stations_done == stations_) live_.erase(entry);
    }

  private:
    struct Entry {
        std::shared_ptr<WindowSkies> skies;
        std::size_t stations_done = 0;
    };
    std::span<const engine::Date> days_;
    std::size_t stations_;
    const RunGauges& gauges_;
    std::mutex mutex_;
    std::map<std::size_t, Entry> live_;
};

// An unnamed temporary file for rows made before their turn: gone when closed, whatever happens to
// the process.
class Spool {
  public:
    // Opens the file in `folder`; false when no file can be made there.
    bool open(const std::string& folder) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            // A file system without unnamed files: a named one, unlinked at once.
            std::string name = folder + "/tidegravity-csv-XXXXXX";
            fd_ = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd_ >= 0) ::unlink(name.c_str());
        }
        return fd_ >= 0;
    }
    ~Spool() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Appends the text; false when it could not all be written (a full disk).
    bool append(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n == 0 ? ENOSPC : errno;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        size_ += text.size();
        return true;
    }

    std::uint64_t size() const { return size_; }
    int error() const { return error_; }  // of the append that failed

    // Reads `size` bytes at `offset` into `text`; false on a read error.
    bool read(std::uint64_t offset, std::size_t size, std::string& text) const {
        text.resize(size);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n =
                ::pread(fd_, text.data() + done, size - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    int error_ = 0;
};

// Bytes the spool takes per station-day (measured: 1,202,579 bytes for 125 stations in January 1996).
constexpr double spool_bytes_per_station_day = 310.0;

std::string spool_folder(const std::string& spool_dir) {
    if (!spool_dir.empty()) return spool_dir;
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// The chunks of a run: one station's days of one window each.
struct Chunks {
    std::size_t stations = 0;
    std::size_t days = 0;
    std::size_t windows = 0;

    Chunks(const CsvRun& run)
        : stations(run.codes.size()),
          days(run.days.size()),
          windows((days + days_per_window - 1) / days_per_window) {}

    std::size_t count() const { return stations * windows; }
    std::size_t days_of(std::size_t window) const {
        return std::min(days_per_window, days - window * days_per_window);
    }
};

// Says once, on `notes`, that the spool could not be used, why, and what to set.
void note_no_spool(std::ostream* notes, const std::string& folder, int error, const Chunks& chunks) {
    if (notes == nullptr) return;
    const double megabytes =
        static_cast<double>(chunks.stations * chunks.days) * spool_bytes_per_station_day / 1e6;
    *notes
        << program << ": no room for the temporary file in '" << folder << "'" << reason_of(error)
        << "; the rows are made again in order, which takes about 1.8 times as long. This span needs about "
        << static_cast<long long>(megabytes + 1.0)
        << " MB free there: set TMPDIR to a folder with that room.\n";
}

// How the chunks are made and written: window by window, each station's days of a window with the
// window's shared skies, written at once when that is the order of the output (one station, or one
// window) and otherwise kept in the spool until every window is made; or, without a spool, station
// by station in the order of the output, every station-day with its own sky.
enum class Order { by_window, by_station };

// Makes and writes the rows of every station-day after the header, counting in `station_days` those
// made. Returns false when `out` failed; sets `spool_failed` (and returns false) when the spool could
// not take the rows.
bool write_rows(const CsvRun& run, const day::StationCatalogue& catalogue, std::ostream& out,
                ProgressMeter* progress, Order order, Spool* spool, std::size_t& station_days,
                bool& spool_failed) {
    const Chunks chunks(run);
    const RunGauges gauges(run, catalogue);
    SkyCache cache(run.days, chunks.stations, gauges);
    struct Place {
        std::size_t window;
        std::size_t station;
    };
    auto place_of = [&](std::size_t k) {
        return order == Order::by_window ? Place{k / chunks.stations, k % chunks.stations}
                                         : Place{k % chunks.windows, k / chunks.windows};
    };

    auto make = [&](std::size_t k, std::size_t, std::string& text) {
        const Place place = place_of(k);
        const day::Station& entry = *catalogue.find(run.codes[place.station]);
        const auto code = static_cast<std::size_t>(entry.code);
        const engine::Station station{entry.lat, entry.lon};
        const std::size_t first = place.window * days_per_window;
        const int gauge = gauges.of_station[place.station];
        const tides::Gauge* gauge_entry =
            gauge >= 0 ? gauges.gauges[static_cast<std::size_t>(gauge)] : nullptr;
        auto row = [&](const engine::DaySky& sky, const CsvTides& tides) {
            append_csv_row(text, sky.date, engine::station_pass(sky, station), static_cast<int>(code),
                           entry.text, tides);
        };
        if (order == Order::by_station) {
            const auto sky = std::make_unique<engine::DaySky>();
            for (std::size_t d = 0; d < chunks.days_of(place.window); ++d) {
                const engine::Date& date = run.days[first + d];
                engine::fill_day_sky(*sky, date);
                const std::vector<tides::TideEvent> waters = gauge_entry != nullptr
                                                                 ? gauge_waters(*gauge_entry, date)
                                                                 : std::vector<tides::TideEvent>{};
                row(*sky, csv_tides(tides::tide_day(date), gauge_entry, waters));
            }
            return;
        }
        const std::shared_ptr<WindowSkies> skies = cache.take(place.window);
        struct Done {
            SkyCache& cache;
            std::size_t window;
            ~Done() { cache.done(window); }
        } done{cache, place.window};
        static const std::vector<tides::TideEvent> no_waters;
        for (std::size_t d = 0; d < chunks.days_of(place.window); ++d) {
            const std::vector<tides::TideEvent>& waters =
                gauge >= 0 ? skies->waters(d, static_cast<std::size_t>(gauge)) : no_waters;
            row(skies->sky(d), csv_tides(skies->tide_day(d), gauge_entry, waters));
        }
    };

    // Where each chunk lies in the spool, by chunk.
    struct Piece {
        std::uint64_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<Piece> pieces(spool != nullptr ? chunks.count() : 0);
    bool out_failed = false;
    auto write = [&](const std::string& text, std::size_t chunks_done) {
        const std::size_t k = chunks_done - 1;
        station_days += chunks.days_of(place_of(k).window);
        if (spool != nullptr) {
            pieces[k] = {spool->size(), text.size()};
            if (!spool->append(text)) {
                spool_failed = true;
                return false;
            }
        } else {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out) {
                out_failed = true;
                return false;
            }
        }
        if (progress != nullptr) progress->update(station_days);
        return true;
    };
    if (!make_in_order(chunks.count(), 1, run.jobs, make, write)) return false;
    if (spool == nullptr) return !out_failed;

    // Station by station, each station's windows in order.
    std::string text;
    for (std::size_t s = 0; s < chunks.stations; ++s) {
        for (std::size_t w = 0; w < chunks.windows; ++w) {
            const Piece& piece = pieces[w * chunks.stations + s];
            if (!spool->read(piece.offset, piece.size, text))
                throw std::runtime_error("the rows kept in a temporary file could not be read back");
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out) return false;
        }
    }
    return true;
}

}  // namespace

bool write_csv_run(const CsvRun& run, const day::StationCatalogue& catalogue, std::ostream& out,
                   ProgressMeter* progress, const std::string& spool_dir, std::ostream* notes) {
    out << texts::csv_bom << csv_header();
    if (!out) return false;

    const Chunks chunks(run);
    std::size_t written = 0;
    bool completed = false;
    try {
        bool spool_failed = false;
        if (chunks.stations <= 1 || chunks.windows <= 1) {
            // Window by window is the order of the output itself.
            completed =
                write_rows(run, catalogue, out, progress, Order::by_window, nullptr, written, spool_failed);
        } else {
            Spool spool;
            const std::string folder = spool_folder(spool_dir);
            const bool spooled = spool.open(folder);
            const int open_error = spooled ? 0 : errno;
            if (spooled)
                completed = write_rows(run, catalogue, out, progress, Order::by_window, &spool, written,
                                       spool_failed);
            if (!spooled || spool_failed) {
                note_no_spool(notes, folder, spooled ? spool.error() : open_error, chunks);
                // No room for rows made ahead of their turn: nothing but the header is written yet, so
                // the rows are made again in the order of the output, each station-day with its own sky.
                written = 0;
                completed = write_rows(run, catalogue, out, progress, Order::by_station, nullptr, written,
                                       spool_failed);
            }
        }
    } catch (...) {
        // The message that follows starts on a line of its own.
        if (progress != nullptr) progress->finish(written);
        throw;
    }
    out.flush();
    if (progress != nullptr) progress->finish(written);
    return completed && static_cast<bool>(out);
}

}  // namespace tg::cli
