// A random walk through the application's windows: thousands of clicks, chosen from a fixed seed,
// on the controls of whatever windows are open and visible, off screen, in a fresh working directory
// with saved days in it. After every click:
//
//  - the open windows (visible and hidden, the keypad aside) are a state that the navigation rows can
//    lead to (the model below, built from the rows themselves);
//  - the program has ended exactly when an end control was clicked; the walk then starts the program
//    anew in the same working directory;
//  - every saved day on disk is whole: its date folder holds the record (45 lines of code page 932
//    naming the folder's station) and the picture (a 330 x 240 bitmap) and nothing else, and a day
//    goes away only through a deletion that the user confirmed in the same click;
//  - "保  存" either saved the shown day (its record byte for byte) or said why not, and a computed
//    result screen has printing offered on the panel beside it.
//
// A broken invariant stops the walk and prints the seed, the step and the clicks since the program
// last started. TG_WALK_SEED and TG_WALK_STEPS replay another walk; TG_WALK_TRACE=1 prints every click
// as it is made (useful when a click crashes the program).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/navigator.h"
#include "day/catalogue.h"
#include "screens/keypad.h"
#include "screens/settings_screen.h"
#include "store/result_store.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "tests/support/worked_day.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/help_viewer.h"
#include "ui/widgets/message_box.h"

namespace tg::app {
namespace {

// ---- the navigation model ----------------------------------------------------------------------

// Where a window stands. The viewer and its panel open and close together and count as one.
enum Presence : std::uint8_t { closed, shown, hidden };

struct Windows {
    Presence main = shown;       // Form1
    Presence settings = closed;  // SettingsScreen
    Presence result = closed;    // ResultScreen
    Presence panel = closed;     // ResultPanel
    Presence viewer = closed;    // SavedDayViewer with ViewerPanel
    Presence deletion = closed;  // DeletionScreen
    Presence month = closed;     // MonthTableWindow
    auto operator<=>(const Windows&) const = default;
};

// The object names of the open windows, sorted, as the navigator reports them.
struct WindowNames {
    QStringList visible, hidden;
    bool operator==(const WindowNames&) const = default;
    bool operator<(const WindowNames& other) const {
        return std::tie(visible, hidden) < std::tie(other.visible, other.hidden);
    }
};

WindowNames names_of(const Windows& w) {
    WindowNames n;
    const auto put = [&](Presence p, const char* name) {
        if (p == shown) n.visible.append(QString::fromLatin1(name));
        if (p == hidden) n.hidden.append(QString::fromLatin1(name));
    };
    put(w.main, "Form1");
    put(w.settings, "Form2");
    put(w.result, "Form3");
    put(w.panel, "Form4");
    put(w.viewer, "Form5");
    put(w.viewer, "Form7");
    put(w.deletion, "Form6");
    put(w.month, "MonthForm");
    n.visible.sort();
    n.hidden.sort();
    return n;
}

std::string names_text(const WindowNames& n) {
    return "shown {" + n.visible.join(QLatin1Char(' ')).toStdString() + "} hidden {" +
           n.hidden.join(QLatin1Char(' ')).toStdString() + "}";
}

// One row of the navigation: the window whose control triggers it (it must be shown to be clicked)
// and the states it can lead to; none when the row ends the program.
struct NavRow {
    int row;
    Presence Windows::*trigger;
    std::vector<Windows> (*next)(Windows);
};

// Rows 7 to 9 (the keypad, the calculation run) change no window and are not listed.
constexpr NavRow nav_rows[] = {
    {1, &Windows::main, +[](Windows) { return std::vector<Windows>{}; }},
    {2, &Windows::main,
     +[](Windows w) {
         w.settings = shown;  // shown again when "メニュー" left it open
         w.main = closed;
         return std::vector{w};
     }},
    {3, &Windows::main,
     +[](Windows w) {
         w.deletion = shown;
         w.main = hidden;
         return std::vector{w};
     }},
    {4, &Windows::settings, +[](Windows) { return std::vector<Windows>{}; }},
    // The result panel serves one result screen: it goes whenever that screen goes or is replaced.
    {5, &Windows::settings,
     +[](Windows w) {
         w.result = closed;
         w.panel = closed;
         w.main = shown;
         return std::vector{w};
     }},
    // "設定終了": a missing date or station only shows a message; otherwise the result screen is
    // prepared anew (hidden) and either the viewer or the result screen with its panel is shown.
    {6, &Windows::settings,
     +[](Windows w) {
         std::vector<Windows> next{w};
         w.result = hidden;
         w.panel = closed;
         w.settings = closed;
         Windows viewing = w;
         viewing.viewer = shown;
         Windows computing = w;
         computing.result = shown;
         computing.panel = shown;
         next.push_back(viewing);
         next.push_back(computing);
         return next;
     }},
    {10, &Windows::panel, +[](Windows) { return std::vector<Windows>{}; }},
    {11, &Windows::panel,
     +[](Windows w) {
         w.main = shown;
         w.settings = closed;
         w.panel = closed;
         w.result = closed;
         return std::vector{w};
     }},
    {12, &Windows::panel,
     +[](Windows w) {
         w.settings = shown;
         w.result = closed;
         w.panel = closed;
         return std::vector{w};
     }},
    {13, &Windows::viewer, +[](Windows) { return std::vector<Windows>{}; }},
    // The prepared result screen stays hidden; closing it with the viewer is allowed as well (the next
    // "設定終了" prepares a new one anyway).
    {14, &Windows::viewer,
     +[](Windows w) {
         w.main = shown;
         w.viewer = closed;
         Windows without_result = w;
         without_result.result = closed;
         without_result.panel = closed;
         return std::vector{w, without_result};
     }},
    {15, &Windows::viewer,
     +[](Windows w) {
         w.settings = shown;
         w.viewer = closed;
         return std::vector{w};
     }},
    {16, &Windows::viewer,
     +[](Windows w) {
         w.result = shown;
         w.panel = shown;
         w.viewer = closed;
         return std::vector{w};
     }},
    {17, &Windows::deletion,
     +[](Windows w) {
         w.main = shown;
         w.deletion = closed;
         return std::vector{w};
     }},
    {18, &Windows::deletion, +[](Windows) { return std::vector<Windows>{}; }},
    // The main window's "月間表": the table of the last station and month, or without one as row 2.
    {22, &Windows::main,
     +[](Windows w) {
         Windows as_row_2 = w;
         as_row_2.settings = shown;
         as_row_2.main = closed;
         w.month = shown;
         if (w.settings != closed) w.settings = hidden;
         w.main = closed;
         return std::vector{w, as_row_2};
     }},
    // The settings screen's "月間表": a message only, or the table over the hidden settings screen.
    {23, &Windows::settings,
     +[](Windows w) {
         std::vector<Windows> next{w};
         w.month = shown;
         w.settings = hidden;
         next.push_back(w);
         return next;
     }},
    // A day of the table: as row 6.
    {24, &Windows::month,
     +[](Windows w) {
         w.month = closed;
         w.result = hidden;
         w.panel = closed;
         w.settings = closed;
         Windows viewing = w;
         viewing.viewer = shown;
         Windows computing = w;
         computing.result = shown;
         computing.panel = shown;
         return std::vector{viewing, computing};
     }},
    {25, &Windows::month,
     +[](Windows w) {
         w.settings = shown;
         w.month = closed;
         return std::vector{w};
     }},
    {26, &Windows::month,
     +[](Windows w) {
         w.main = shown;
         w.settings = closed;
         w.month = closed;
         return std::vector{w};
     }},
    {27, &Windows::month, +[](Windows) { return std::vector<Windows>{}; }},
};

// A state the rows lead to, with the shortest sequence of rows that reaches it from the start.
struct AllowedState {
    WindowNames names;
    std::vector<int> rows;
};

// Every state reachable from the start through the rows. The windows are modeless, so rows of
// different windows interleave: with the main window shown again beside the settings screen (row 5)
// or the deletion screen (row 17), the user may begin a second way through the screens before the
// first has ended. Those states are as legitimate as the ones the situation table names.
std::vector<AllowedState> allowed_states() {
    std::map<Windows, std::vector<int>> reached{{Windows{}, {}}};
    std::deque<Windows> queue{Windows{}};
    while (!queue.empty()) {
        const Windows w = queue.front();
        queue.pop_front();
        for (const NavRow& row : nav_rows) {
            if (w.*row.trigger != shown) continue;
            for (const Windows& next : row.next(w)) {
                if (reached.contains(next)) continue;
                std::vector<int> rows = reached[w];
                rows.push_back(row.row);
                reached[next] = rows;
                queue.push_back(next);
            }
        }
    }
    // Different model states can look alike to the navigator (the viewer counts as two windows).
    std::map<WindowNames, std::vector<int>> by_names;
    for (const auto& [w, rows] : reached) {
        auto [it, inserted] = by_names.try_emplace(names_of(w), rows);
        if (!inserted && rows.size() < it->second.size()) it->second = rows;
    }
    std::vector<AllowedState> states;
    for (const auto& [names, rows] : by_names) states.push_back({names, rows});
    return states;
}

std::string rows_text(const std::vector<int>& rows) {
    if (rows.empty()) return "start";
    std::string text = "start";
    for (int row : rows) text += ", row " + std::to_string(row);
    return text;
}

// The situations of the table of open windows; the walk must see each of them. (After the viewer
// panel's "メニュー" the prepared result screen may be kept or closed, so that situation is not
// required.)
struct Situation {
    const char* name;
    const char* visible;
    const char* hidden;
};
constexpr Situation situations[] = {
    {"after start", "Form1", ""},
    {"settings", "Form2", ""},
    {"after the settings screen's メニュー", "Form1 Form2", ""},
    {"computing a day", "Form3 Form4", ""},
    {"viewing a saved day", "Form5 Form7", "Form3"},
    {"after the viewer panel's 再設定", "Form2", "Form3"},
    {"deleting", "Form6", "Form1"},
};

QStringList sorted_names(const char* text) {
    QStringList list = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

// ---- the walk ------------------------------------------------------------------------------------

// The controls whose click ends the program (rows 1, 4, 10, 13, 18, 27).
constexpr std::pair<const char*, const char*> end_controls[] = {
    {"Form1", "f_3"},      {"Form2", "Command1"}, {"Form4", "Command1"},
    {"Form7", "Command1"}, {"Form6", "Command4"}, {"MonthForm", "Command1"},
};

bool is_end_control(const QString& window, const QString& control) {
    return std::any_of(std::begin(end_controls), std::end(end_controls), [&](const auto& e) {
        return window == QLatin1String(e.first) && control == QLatin1String(e.second);
    });
}

// How often a control is chosen among those of its window when the click is a random one. Labels
// that only show text, the other prefectures' labels and the end controls (each end starts the
// program anew) come up less often than the buttons.
struct Weight {
    const char* window;  // nullptr: any window
    const char* control;
    double weight;
};
constexpr double button_weight = 1.0;
constexpr double label_weight = 0.25;
constexpr double prefecture_weight = 0.05;  // each prefecture label but "Aiti"
constexpr double end_weight = 0.15;
constexpr Weight weights[] = {
    {"Form1", "mnuHelp_1", 0.2},
    {"Form1", "mnuHelp_2", 0.2},
    {"Form1", "mnuHelp_3", 0.2},
    {"Form1", "menu_2", 0.1},
    {"Form1", "sp1", 0.1},
    {nullptr, "Aiti", 0.5},
    {"Form1", "f_3", end_weight},
    {"Form2", "Command1", end_weight},
    {"Form4", "Command1", end_weight},
    {"Form7", "Command1", end_weight},
    {"Form6", "Command4", end_weight},
    // The sea-tide window stands beside the panels' situations: test_navigation walks it.
    {"Form4", "sea", 0},
    {"Form7", "sea", 0},
    {"MonthForm", "Command1", end_weight},
};

bool is_prefecture_label(const QString& control) {
    return std::any_of(screens::prefecture_labels.begin(), screens::prefecture_labels.end(),
                       [&](const screens::PrefectureLabel& label) {
                           return control == QLatin1String(label.name.data(), qsizetype(label.name.size()));
                       });
}

double weight_of(const QString& window, const QString& control, double fallback) {
    for (const Weight& w : weights) {
        if ((w.window == nullptr || window == QLatin1String(w.window)) && control == QLatin1String(w.control))
            return w.weight;
    }
    return is_prefecture_label(control) ? prefecture_weight : fallback;
}

// Half of the clicks are those of a user with a purpose: on the main window its two working
// screens; on the settings screen the station "331 名古屋" (the saved days' station), a date and
// "設定終了"; on the keypad the entry under way; "計算開始", "保  存" and then a way back; on the viewer's
// panel a way on; on the deletion screen the station, a date folder and "削 除", or "メニュー" when
// there is nothing to delete. The other half are any control of a random window. Both come from the
// one seeded generator.
constexpr double purpose_share = 0.5;
// On the keypad most clicks carry on with the entry, or a stray key would spoil almost every one.
constexpr double keypad_purpose_share = 0.85;

// The entries the keypad is led to type, by the field it edits: the dates of the saved days and a
// few others, and tide times.
constexpr const char* date_entries[] = {"96/07/15", "00/01/01", "96/07/16", "99/12/31", "24/02/29"};
constexpr const char* time_entries[] = {"05/12", "17/40", "00/00", "23/59"};

// The keypad is chosen as often as this many windows while it is shown, so that entries get finished.
constexpr double keypad_window_weight = 3;

enum class Kind { button, label, action, list_row, list_double_click };

struct Candidate {
    QWidget* window = nullptr;
    QString window_name;
    QString name;     // the control's object name
    QString caption;  // for the path of clicks
    Kind kind = Kind::button;
    QWidget* widget = nullptr;
    QAction* action = nullptr;
    QPoint point;  // where to click, in the widget
    double weight = 1;
};

// Whether a click at `point` of a control would reach it, rather than a control lying above it.
bool reachable(QWidget* window, QWidget* control, QPoint point) {
    QWidget* hit = window->childAt(control->mapTo(window, point));
    return hit == control || (hit != nullptr && control->isAncestorOf(hit));
}

using testing::read_file;

struct DayCheck {
    std::set<QString> days;  // date folders that are whole
    std::vector<std::string> problems;
};

// The whole picture check reads the bitmap; a file that has not changed is not read again.
struct PictureCache {
    std::map<QString, std::pair<QDateTime, qint64>> good;
};

bool picture_whole(const QString& path, PictureCache& cache) {
    const QFileInfo info(path);
    const auto stamp = std::make_pair(info.lastModified(), info.size());
    const auto it = cache.good.find(path);
    if (it != cache.good.end() && it->second == stamp) return true;
    QImageReader reader(path, "bmp");
    const QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(330, 240)) return false;
    cache.good[path] = stamp;
    return true;
}

// Every date folder below elifatad/<three digits>/ and what is wrong with it.
DayCheck check_days(const QString& working_dir, PictureCache& cache) {
    DayCheck check;
    const QDir root(working_dir + QStringLiteral("/elifatad"));
    for (const QString& station : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir station_dir(root.filePath(station));
        for (const QString& date : station_dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!store::is_date_dir_name(date)) continue;
            const QString folder = QDir::cleanPath(station_dir.filePath(date));
            const QDir dir(folder);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            const QStringList expected{date + QStringLiteral(".bmp"), date + QStringLiteral(".dat")};
            std::string problem;
            if (entries != expected) {
                problem = "holds {" + entries.join(QLatin1Char(' ')).toStdString() + "}";
            } else {
                QFile record(dir.filePath(expected[1]));
                store::RecordStatus status = store::RecordStatus::missing;
                store::RecordTexts texts;
                if (record.size() <= store::record_read_limit && record.open(QIODevice::ReadOnly))
                    texts = store::decode_day_record(record.readAll(), &status);
                if (status != store::RecordStatus::read)
                    problem = "record is not 45 lines of code page 932";
                else if (!texts[3].startsWith(station))
                    problem = "record names another station";
                else if (!picture_whole(dir.filePath(expected[0]), cache))
                    problem = "picture is not 330 x 240";
            }
            if (problem.empty())
                check.days.insert(folder);
            else
                check.problems.push_back(folder.toStdString() + ": " + problem);
        }
    }
    return check;
}

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10))
                                              : fallback;
}

class RandomWalk {
  public:
    RandomWalk(std::uint32_t seed, QString working_dir, testing::PdfPrintService& printer)
        : seed_(seed),
          rng_(seed),
          working_dir_(std::move(working_dir)),
          printer_(printer),
          allowed_(allowed_states()),
          trace_(std::getenv("TG_WALK_TRACE") != nullptr) {
        ui::set_message_box_handler(
            [this](const QString& text, ui::MessageButtons buttons) { return answer(text, buttons); });
        // The month table's csv goes beside the result root, without a file dialog.
        screens::MonthTableWindow::set_save_file_chooser(
            [this](QWidget*, const QString& name) { return working_dir_ + QLatin1Char('/') + name; });
    }

    ~RandomWalk() {
        nav_.reset();
        settle();
        ui::set_message_box_handler({});
        screens::MonthTableWindow::set_save_file_chooser(nullptr);
    }

    // Walks `steps` clicks; false (with a failure reported) at the first broken invariant.
    bool walk(int steps) {
        days_ = check_days(working_dir_, pictures_).days;
        start_program();
        for (step_ = 1; step_ <= steps; ++step_) {
            if (!take_step()) {
                ++step_;
                return false;
            }
        }
        return true;
    }

    const std::set<WindowNames>& visited() const { return visited_; }
    const std::vector<AllowedState>& allowed() const { return allowed_; }
    int steps_taken() const { return step_ - 1; }
    int runs() const { return runs_; }
    int saves() const { return saves_; }
    int deletions() const { return deletions_; }
    int calculations() const { return calculations_; }

  private:
    // What the event loop does between two clicks: pending events, then the windows closed meanwhile.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void start_program() {
        nav_.reset();
        settle();
        nav_ = std::make_unique<Navigator>((working_dir_ + QStringLiteral("/elifatad")).toStdString());
        nav_->start();
        settle();
        ++runs_;
        path_.clear();
    }

    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

    ui::MessageChoice answer(const QString& text, ui::MessageButtons buttons) {
        ++messages_;
        if (buttons == ui::MessageButtons::Ok) {
            path_.push_back("  (message \"" + text.toStdString() + "\" answered OK)");
            if (trace_) std::cerr << "[walk " << seed_ << "] " << path_.back() << std::endl;
            return ui::MessageChoice::Ok;
        }
        const bool ok = uniform() < 0.6;
        static const QString deletion_suffix = QStringLiteral("を削除します");
        if (ok && text.endsWith(deletion_suffix))
            confirmed_.insert(QDir::cleanPath(text.chopped(deletion_suffix.size())));
        path_.push_back(std::string("  (message answered ") + (ok ? "OK" : "Cancel") + ")");
        if (trace_) std::cerr << "[walk " << seed_ << "] " << path_.back() << std::endl;
        return ok ? ui::MessageChoice::Ok : ui::MessageChoice::Cancel;
    }

    // The windows that can be clicked now, with their object names.
    std::vector<std::pair<QWidget*, QString>> clickable_windows() const {
        std::vector<std::pair<QWidget*, QString>> list;
        const auto add = [&](QWidget* w) {
            if (w != nullptr && w->isVisible()) list.emplace_back(w, w->objectName());
        };
        add(nav_->main_window());
        add(nav_->settings_screen());
        if (nav_->settings_screen() != nullptr) add(nav_->settings_screen()->keypad());
        add(nav_->result_screen());
        add(nav_->result_panel());
        add(nav_->viewer());
        add(nav_->viewer_panel());
        add(nav_->deletion_screen());
        add(nav_->month_table());
        return list;
    }

    std::vector<Candidate> candidates_of(QWidget* window, const QString& window_name) const {
        std::vector<Candidate> list;
        const auto add_widget = [&](QWidget* w, Kind kind, double fallback, const QString& caption) {
            if (w->window() != window || !w->isVisible() || !w->isEnabled()) return;
            const QPoint centre = w->rect().center();
            if (!reachable(window, w, centre)) return;
            Candidate c{window, window_name, w->objectName(), caption, kind, w, nullptr, centre};
            c.weight = weight_of(window_name, c.name, fallback);
            list.push_back(c);
        };
        for (QPushButton* b : window->findChildren<QPushButton*>())
            add_widget(b, Kind::button, button_weight, b->text());
        for (ui::ClickLabel* l : window->findChildren<ui::ClickLabel*>())
            add_widget(l, Kind::label, label_weight, l->text());

        if (auto* main = qobject_cast<MainWindow*>(window)) {
            for (const char* name :
                 {"f_3", "Menu1", "Nenu2", "Menu3", "mnuHelp_1", "mnuHelp_2", "mnuHelp_3", "menu_2", "sp1"}) {
                QAction* action = main->action(QString::fromLatin1(name));
                if (action == nullptr || !action->isEnabled()) continue;
                Candidate c{window, window_name, action->objectName(), action->text(), Kind::action, nullptr,
                            action, {}};
                c.weight = weight_of(window_name, c.name, button_weight);
                list.push_back(c);
            }
        }

        // The rows of a folder list that a click can reach (the covers of the deletion screen hide most
        // of the list until a station folder is open).
        for (ui::FolderList* folders : window->findChildren<ui::FolderList*>()) {
            if (!folders->isVisible()) continue;
            QWidget* viewport = folders->viewport();
            for (int row = 0; row < folders->count(); ++row) {
                const QRect rect = folders->visualItemRect(folders->item(row));
                const QPoint point = rect.center();
                if (!viewport->rect().contains(point) || !reachable(window, viewport, point)) continue;
                const QString caption = folders->item(row)->text().trimmed();
                const double weight = weight_of(window_name, folders->objectName(), button_weight);
                Candidate c{window,  window_name, folders->objectName(), caption, Kind::list_row, viewport,
                            nullptr, point};
                c.weight = weight;
                list.push_back(c);
                c.kind = Kind::list_double_click;
                c.weight = weight / 8;
                list.push_back(c);
            }
        }
        return list;
    }

    // On the keypad, the key that carries on typing an entry for the field it edits: the next
    // character, "OK" when the entry is complete, "C" when the buffer has gone astray.
    QString intended_key() {
        const screens::CalcSettings& s = nav_->settings();
        const bool date =
            s.key_mode != "Man1" && s.key_mode != "Man2" && s.key_mode != "Kan1" && s.key_mode != "Kan2";
        if (target_.empty() || target_is_date_ != date) {
            target_is_date_ = date;
            target_ = date ? date_entries[rng_() % std::size(date_entries)]
                           : time_entries[rng_() % std::size(time_entries)];
        }
        const std::string& buffer = s.key_buffer;
        if (buffer == target_) {
            target_.clear();
            return QStringLiteral("Command12");
        }
        if (target_.starts_with(buffer)) {
            const char next = target_[buffer.size()];
            for (const screens::KeypadKey& key : screens::keypad_keys()) {
                if (key.types == next) return QString::fromLatin1(key.name);
            }
        }
        return QStringLiteral("Command9");
    }

    static const Candidate* find(const std::vector<Candidate>& list, const QString& name, Kind kind) {
        for (const Candidate& c : list) {
            if (c.name == name && c.kind == kind) return &c;
        }
        return nullptr;
    }

    // What a user with a purpose clicks next in the window; nullptr when the window offers nothing
    // that leads on.
    const Candidate* purposeful(const std::vector<Candidate>& list, const QString& window_name) {
        const auto named = [&](const char* name, Kind kind = Kind::button) {
            return find(list, QString::fromLatin1(name), kind);
        };
        // A station: the first of the shown station buttons, or the prefecture of "331 名古屋".
        const auto station = [&] {
            const Candidate* first = named("loc1");
            return first != nullptr ? first : named("Aiti", Kind::label);
        };
        if (window_name == QLatin1String("Calculator")) return named(intended_key().toLatin1().constData());
        if (window_name == QLatin1String("Form2")) {
            screens::SettingsScreen* form2 = nav_->settings_screen();
            if (form2->keypad() != nullptr && form2->keypad()->isVisible()) return nullptr;  // typing
            const ui::Controls& controls = form2->controls();
            const QString location = controls.label(QStringLiteral("location"))->text();
            if (location.isEmpty() || location == screens::location_prompt) return station();
            if (nav_->settings().day.date.day == 0) return named("Date", Kind::label);
            return named("Command3");
        }
        // A way on: one of the given buttons.
        const auto one_of = [&](std::initializer_list<const char*> names) -> const Candidate* {
            std::vector<const Candidate*> found;
            for (const char* name : names) {
                if (const Candidate* c =
                        named(name, name[0] == 'M' || name[0] == 'N' ? Kind::action : Kind::button))
                    found.push_back(c);
            }
            return found.empty() ? nullptr : found[rng_() % found.size()];
        };
        if (window_name == QLatin1String("Form1")) return one_of({"Menu1", "Menu1", "Nenu2", "Menu3"});
        if (window_name == QLatin1String("MonthForm"))
            return one_of({"next", "prev", "Command2", "Command3"});
        if (window_name == QLatin1String("Form3")) return named("Command4");
        if (window_name == QLatin1String("Form4")) {
            if (const Candidate* save = named("sav")) return save;
            return named("pri") != nullptr ? one_of({"Command2", "Command3"}) : nullptr;  // after a run
        }
        if (window_name == QLatin1String("Form7")) return one_of({"Command2", "Command3", "Command4"});
        if (window_name == QLatin1String("Form6")) {
            const ui::Controls& controls = nav_->deletion_screen()->controls();
            if (controls.button(QStringLiteral("mes_2"))->text().isEmpty()) return station();
            if (controls.button(QStringLiteral("mes_3"))->text().isEmpty()) {
                std::vector<const Candidate*> days;
                for (const Candidate& c : list) {
                    if (c.kind == Kind::list_row && store::is_date_dir_name(c.caption)) days.push_back(&c);
                }
                return days.empty() ? named("Command1") : days[rng_() % days.size()];  // nothing to delete
            }
            return named("Command3");
        }
        return nullptr;
    }

    const Candidate* choose(const std::vector<Candidate>& list) {
        double total = 0;
        for (const Candidate& c : list) total += c.weight;
        double pick = uniform() * total;
        for (const Candidate& c : list) {
            pick -= c.weight;
            if (pick < 0) return &c;
        }
        return list.empty() ? nullptr : &list.back();
    }

    std::string describe(const Candidate& c) const {
        std::string text = c.window_name.toStdString() + ":" + c.name.toStdString();
        if (c.kind == Kind::list_row) text += " row";
        if (c.kind == Kind::list_double_click) text += " double-click";
        const QString caption = c.caption.simplified();
        if (!caption.isEmpty()) text += " [" + caption.left(24).toStdString() + "]";
        return text;
    }

    void click(const Candidate& c) {
        switch (c.kind) {
            case Kind::action:
                c.action->trigger();
                break;
            case Kind::list_double_click:
                // A real double-click starts with a click.
                QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.point);
                QTest::mouseDClick(c.widget, Qt::LeftButton, {}, c.point);
                break;
            default:
                QTest::mouseClick(c.widget, Qt::LeftButton, {}, c.point);
                break;
        }
    }

    bool fail(const std::string& why) {
        std::ostringstream out;
        out << "Random walk broke an invariant: " << why << "\n  seed " << seed_ << ", step " << step_
            << " (replay: TG_WALK_SEED=" << seed_ << " TG_WALK_STEPS=" << step_
            << ")\n  clicks since the program started" << (path_.size() > 80 ? " (last 80)" : "") << ":\n";
        const std::size_t first = path_.size() > 80 ? path_.size() - 80 : 0;
        for (std::size_t i = first; i < path_.size(); ++i) out << "    " << path_[i] << "\n";
        ADD_FAILURE() << out.str();
        return false;
    }

    bool take_step() {
        printer_.set_failing(uniform() < 0.5);
        const auto windows = clickable_windows();
        if (windows.empty()) return fail("no window can be clicked");

        // A window first, so that small windows (the keypad, the panels) get their share of clicks.
        std::vector<Candidate> list;
        QString window_name;
        std::vector<double> window_weights;
        for (const auto& entry : windows)
            window_weights.push_back(entry.second == QLatin1String("Calculator") ? keypad_window_weight
                                                                                 : 1.0);
        std::discrete_distribution<std::size_t> pick_window(window_weights.begin(), window_weights.end());
        for (int attempt = 0; attempt < 8 && list.empty(); ++attempt) {
            const auto& [window, name] = windows[pick_window(rng_)];
            list = candidates_of(window, name);
            window_name = name;
        }
        if (list.empty()) return fail("a shown window has nothing to click");

        const double share =
            window_name == QLatin1String("Calculator") ? keypad_purpose_share : purpose_share;
        const Candidate* chosen = uniform() < share ? purposeful(list, window_name) : nullptr;
        if (chosen == nullptr) chosen = choose(list);

        const Candidate c = *chosen;
        const std::string what = describe(c);
        path_.push_back(std::to_string(step_) + ": " + what);
        if (trace_) std::cerr << "[walk " << seed_ << "] " << path_.back() << std::endl;

        QPointer<QWidget> sav =
            c.window_name == QLatin1String("Form4") && c.name == QLatin1String("sav") ? c.widget : nullptr;
        QPointer<screens::ResultScreen> saved_screen = sav ? nav_->result_screen() : nullptr;
        const bool runs_calculation =
            c.window_name == QLatin1String("Form3") && c.name == QLatin1String("Command4");
        confirmed_.clear();
        const int messages_before = messages_;
        QElapsedTimer timer;
        timer.start();
        click(c);
        settle();
        if (trace_) std::cerr << "[walk " << seed_ << "]   " << timer.elapsed() << " ms" << std::endl;
        if (sav) {
            // A save either succeeds (the button goes) or says why it did not.
            if (!sav->isHidden()) {
                if (messages_ == messages_before) return fail("\"保  存\" neither saved nor said why not");
            } else {
                ++saves_;
                // The record on disk is the shown day's, byte for byte.
                QByteArray expected;
                if (!saved_screen || !store::encode_day_record(saved_screen->record_texts(), expected) ||
                    read_file(QString::fromStdString(nav_->confirmed_day().location.dat_path)) != expected)
                    return fail("the saved record is not the day on the result screen");
            }
        }
        if (runs_calculation) ++calculations_;
        return check_after(c);
    }

    bool check_after(const Candidate& c) {
        const bool end_clicked = is_end_control(c.window_name, c.name);
        if (nav_->ended()) {
            if (!end_clicked) return fail("the program ended after a click that is no end row");
            if (!nav_->open_visible().isEmpty())
                return fail("windows still shown after the end: " +
                            nav_->open_visible().join(QLatin1Char(' ')).toStdString());
            if (!check_data()) return false;
            start_program();
            return check_windows();
        }
        if (end_clicked) return fail("an end control did not end the program");
        return check_windows() && check_data();
    }

    bool check_windows() {
        const WindowNames now{nav_->open_visible(), nav_->open_hidden()};
        visited_.insert(now);
        const bool allowed = std::any_of(allowed_.begin(), allowed_.end(),
                                         [&](const AllowedState& s) { return s.names == now; });
        if (!allowed) return fail("the windows are in no state of the navigation: " + names_text(now));

        // The keypad belongs to a shown settings screen.
        screens::SettingsScreen* form2 = nav_->settings_screen();
        if (form2 != nullptr && form2->keypad() != nullptr && form2->keypad()->isVisible() &&
            !form2->isVisible())
            return fail("the keypad is shown without its settings screen");

        // A calculated result screen has saving and printing offered on its panel (row 9): the panel
        // beside it serves that screen.
        screens::ResultScreen* form3 = nav_->result_screen();
        screens::ResultPanel* form4 = nav_->result_panel();
        if (form3 != nullptr && form4 != nullptr && form3->calculated()) {
            auto* pri = form4->findChild<QPushButton*>(QStringLiteral("pri"));
            if (pri == nullptr || pri->isHidden() || !pri->isEnabled())
                return fail("the result screen has a day but its panel offers no printing");
        }

        // No window is shown but the navigator's, the keypad and the help viewer.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<QTextBrowser*>(w) != nullptr) continue;
            if (form2 != nullptr && w == form2->keypad()) continue;
            if (!now.visible.contains(w->objectName()))
                return fail("a window the navigator does not know is shown: " +
                            w->objectName().toStdString() + " \"" + w->windowTitle().toStdString() + "\"");
        }
        return true;
    }

    bool check_data() {
        const DayCheck check = check_days(working_dir_, pictures_);
        if (!check.problems.empty()) return fail("a saved day is not whole: " + check.problems.front());
        for (const QString& day : days_) {
            if (check.days.contains(day)) continue;
            if (!confirmed_.contains(day))
                return fail("a saved day went without a confirmed deletion: " + day.toStdString());
            ++deletions_;
        }
        days_ = check.days;
        return true;
    }

    std::uint32_t seed_;
    std::mt19937 rng_;
    QString working_dir_;
    testing::PdfPrintService& printer_;
    std::vector<AllowedState> allowed_;
    bool trace_;
    std::unique_ptr<Navigator> nav_;
    int step_ = 0;
    std::vector<std::string> path_;
    std::string target_;
    bool target_is_date_ = true;
    std::set<QString> days_;       // whole saved days after the last step
    std::set<QString> confirmed_;  // folders whose deletion was confirmed in this step
    PictureCache pictures_;
    std::set<WindowNames> visited_;
    int runs_ = 0, saves_ = 0, deletions_ = 0, calculations_ = 0;
    int messages_ = 0;  // message boxes shown so far
};

// ---- the test ------------------------------------------------------------------------------------

// A saved day of "331 名古屋" made by the store, with the texts of the stored example day.
void prepare_day(const QString& result_root, const QString& date_dir) {
    const day::DayLocation location =
        day::day_location(result_root.toStdString(), "331", date_dir.toStdString());
    QImage picture(330, 240, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const store::RecordTexts texts = store::decode_day_record(read_file(testing::stored_record_path()));
    ASSERT_FALSE(texts[0].isEmpty());
    ASSERT_TRUE(store::save_day_result(picture, texts, location).saved);
}

// The offscreen platform says so on every raise() of a window, thousands of times in a walk.
QtMessageHandler previous_handler = nullptr;
void quiet_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()"))) return;
    if (previous_handler != nullptr) previous_handler(type, context, message);
}

class RandomWalkTest : public testing::WindowTest, public ::testing::WithParamInterface<std::uint32_t> {
  protected:
    void SetUp() override {
        previous_handler = qInstallMessageHandler(quiet_handler);
        WindowTest::SetUp();
        ASSERT_TRUE(help_dir_.isValid());
        help_path_ = ui::help_search_path();
        ui::set_help_search_path({help_dir_.path()});  // no help files: the viewer says so
    }

    void TearDown() override {
        ui::set_help_search_path(help_path_);
        WindowTest::TearDown();
        qInstallMessageHandler(previous_handler);
    }

    QTemporaryDir help_dir_;
    QStringList help_path_;
};

TEST(NavigationModel, TheSituationsOfTheTableAreStatesOfTheRows) {
    const std::vector<AllowedState> states = allowed_states();
    for (const Situation& s : situations) {
        const WindowNames names{sorted_names(s.visible), sorted_names(s.hidden)};
        EXPECT_TRUE(std::any_of(states.begin(), states.end(), [&](const AllowedState& a) {
            return a.names == names;
        })) << s.name;
    }
    // Something is always shown; no window is shown and hidden at once; the result panel stands only
    // beside its shown result screen, and the viewer only with its panel.
    for (const AllowedState& a : states) {
        EXPECT_FALSE(a.names.visible.isEmpty()) << names_text(a.names);
        for (const QString& name : a.names.visible)
            EXPECT_FALSE(a.names.hidden.contains(name)) << names_text(a.names);
        if (a.names.visible.contains(QStringLiteral("Form4"))) {
            EXPECT_TRUE(a.names.visible.contains(QStringLiteral("Form3"))) << names_text(a.names);
        }
        EXPECT_EQ(a.names.visible.contains(QStringLiteral("Form5")),
                  a.names.visible.contains(QStringLiteral("Form7")))
            << names_text(a.names);
    }
}

TEST_P(RandomWalkTest, EveryClickLeavesTheWindowsAndTheSavedDaysSound) {
    const std::uint32_t seed = env_number("TG_WALK_SEED", GetParam());
    const int steps = static_cast<int>(env_number("TG_WALK_STEPS", 3000));
    prepare_day(result_root(), QStringLiteral("96_07_15"));
    prepare_day(result_root(), QStringLiteral("00_01_01"));

    RandomWalk walk(seed, cwd_, *printer_);
    QElapsedTimer timer;
    timer.start();
    const bool sound = walk.walk(steps);
    std::cout << "[ walk     ] seed " << seed << ": " << walk.steps_taken() << " steps in " << timer.elapsed()
              << " ms, " << walk.runs() << " program runs, " << walk.calculations() << " calculations, "
              << walk.saves() << " saves, " << walk.deletions() << " deletions, " << walk.visited().size()
              << " of " << walk.allowed().size() << " window states seen" << std::endl;
    const bool trace = std::getenv("TG_WALK_TRACE") != nullptr;
    if (trace) {
        for (const WindowNames& names : walk.visited())
            std::cout << "    seen: " << names_text(names) << "\n";
    }
    if (!sound || trace) {
        std::cout << "[ walk     ] allowed states (shortest way to each):\n";
        for (const AllowedState& a : walk.allowed())
            std::cout << "    " << names_text(a.names) << " <- " << rows_text(a.rows) << "\n";
    }
    if (!sound) return;

    // A walk that stays near the start proves little: it must have gone through every situation and
    // have saved, deleted and ended.
    if (std::getenv("TG_WALK_STEPS") == nullptr) {
        for (const Situation& s : situations) {
            const WindowNames names{sorted_names(s.visible), sorted_names(s.hidden)};
            EXPECT_TRUE(walk.visited().contains(names)) << "never reached: " << s.name;
        }
        EXPECT_GT(walk.saves(), 0);
        EXPECT_GT(walk.deletions(), 0);
        EXPECT_GT(walk.runs(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, ::testing::Values(20240715u, 3u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "seed_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tg::app
