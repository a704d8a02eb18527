// Starting the real program on a real X server (Xvfb), as a user does: every start shows the main
// window within a bound, at its place; a session bus that never answers and a display that comes up
// only after the program started do not keep it from showing. Each test runs its own X server.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <optional>
#include <vector>

#include "tests/support/print_to.h"

namespace {

constexpr const char* main_title = "Marovin Slate";

// The main window on a display without a window manager: frame and client area are one, at
// (105, 660) twips, 9540 x 6630 twips.
const QRect main_window_place(7, 44, 636, 442);

int starts_to_make() {
    const int runs = qEnvironmentVariableIntValue("TG_START_RUNS");
    return runs > 0 ? runs : TG_START_RUNS_DEFAULT;
}

// An Xvfb server of the test's own.
class XServer {
  public:
    // On a free display chosen by the server itself.
    bool start() {
        process_.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!process_.waitForStarted(10000)) return false;
        // The server writes its display number when it takes connections.
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < 20000) process_.waitForReadyRead(1000);
        bool ok = false;
        number_ = process_.readLine().trimmed().toInt(&ok);
        return ok;
    }

    // On the given display; returns once its socket exists.
    bool start(int number) {
        number_ = number;
        process_.start(QStringLiteral("Xvfb"),
                       {name(), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!process_.waitForStarted(10000)) return false;
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
               clock.elapsed() < 20000) {
            if (process_.state() != QProcess::Running) return false;
            QThread::msleep(20);
        }
        return process_.state() == QProcess::Running;
    }

    ~XServer() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }

    QString name() const { return QStringLiteral(":%1").arg(number_); }

  private:
    QProcess process_;
    int number_ = -1;
};

// A display number that no X server uses now.
int free_display_number() {
    for (int tries = 0; tries < 200; ++tries) {
        const int n = 200 + static_cast<int>(QRandomGenerator::global()->bounded(600));
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return n;
    }
    return -1;
}

// One connection to the X server, to look at its windows the way a window manager would.
class XWatcher {
  public:
    explicit XWatcher(const QString& display) : display_(display.toLocal8Bit()) {}
    ~XWatcher() {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }

    // The place of a viewable top-level window with that title, if there is one now.
    std::optional<QRect> find(const char* title) {
        if (!connect()) return std::nullopt;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (tree == nullptr) return drop();
        std::optional<QRect> found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            xcb_get_property_reply_t* name =
                xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 0, children[i], XCB_ATOM_WM_NAME,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                                       nullptr);
            const bool titled =
                name != nullptr && QByteArray(static_cast<const char*>(xcb_get_property_value(name)),
                                              xcb_get_property_value_length(name)) == title;
            free(name);
            if (!titled) continue;
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
            const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (!viewable) continue;
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, children[i]), nullptr);
            if (g != nullptr) found = QRect(g->x, g->y, g->width, g->height);
            free(g);
        }
        free(tree);
        return found;
    }

  private:
    bool connect() {
        if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) return true;
        drop();
        // A fresh connection is now and then refused by the server; the next call tries again.
        connection_ = xcb_connect(display_.constData(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) return drop(), false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        return true;
    }
    std::nullopt_t drop() {
        if (connection_ != nullptr) xcb_disconnect(connection_);
        connection_ = nullptr;
        return std::nullopt;
    }

    QByteArray display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// The program started in a fresh working directory, with a fresh runtime folder.
class Program {
  public:
    Program(const QString& display, const QStringList& extra_environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "TG_START_ATTEMPT", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        QFile::setPermissions(runtime_.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const QString& entry : extra_environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(work_.path());
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(TG_PROGRAM), {});
        clock_.start();
    }

    ~Program() { stop(); }

    // Waits for the main window; returns its place, or nothing when it did not show within the bound.
    std::optional<QRect> wait_for_main_window(XWatcher& x, int bound_ms) {
        while (clock_.elapsed() < bound_ms) {
            if (std::optional<QRect> place = x.find(main_title)) return place;
            // Waiting on the process notes its end and its output.
            if (process_.waitForFinished(10) || process_.state() == QProcess::NotRunning) return std::nullopt;
        }
        return std::nullopt;
    }

    qint64 elapsed_ms() const { return clock_.elapsed(); }

    // What a failed start leaves to read: whether the program still runs, its stacks (when gdb is
    // there), and its output.
    QString diagnosis() {
        QString text = process_.state() == QProcess::NotRunning
                           ? QStringLiteral("ended with status %1").arg(process_.exitCode())
                           : QStringLiteral("still running");
        const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
        if (process_.state() != QProcess::NotRunning && !gdb.isEmpty()) {
            QProcess stacks;
            stacks.setProcessChannelMode(QProcess::MergedChannels);
            stacks.start(
                gdb, {QStringLiteral("-p"), QString::number(process_.processId()), QStringLiteral("-batch"),
                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt 25")});
            stacks.waitForFinished(60000);
            text += QStringLiteral("\n--- stacks ---\n") + QString::fromLocal8Bit(stacks.readAll());
        }
        return text + QStringLiteral("\n--- output ---\n") + output();
    }

    QString output() {
        process_.waitForReadyRead(0);
        output_ += QString::fromLocal8Bit(process_.readAll());
        return output_;
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
        output();
    }

  private:
    QTemporaryDir work_;
    QTemporaryDir runtime_;
    QProcess process_;
    QElapsedTimer clock_;
    QString output_;
};

// Long enough for a loaded machine and a sanitizer build; a start that waits has no end at all.
constexpr int start_bound_ms = 30000;

TEST(StartOnAnXServer, EveryStartShowsTheMainWindowAtItsPlace) {
    XServer server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    XWatcher x(server.name());
    const int runs = starts_to_make();
    std::vector<qint64> times;
    int made_again = 0;
    for (int run = 1; run <= runs; ++run) {
        Program program(server.name());
        const std::optional<QRect> place = program.wait_for_main_window(x, start_bound_ms);
        if (!place) {
            ADD_FAILURE() << "start " << run << " of " << runs << " showed no main window within "
                          << start_bound_ms << " ms; " << program.diagnosis().toStdString();
            continue;
        }
        times.push_back(program.elapsed_ms());
        EXPECT_EQ(*place, main_window_place) << "start " << run;
        program.stop();
        if (program.output().contains(QLatin1String("starting again"))) ++made_again;
        // Until its window is gone the next start could be taken for this one.
        for (int wait = 0; wait < 500 && x.find(main_title); ++wait) QThread::msleep(10);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty())
        std::printf("%d starts: median %lld ms, slowest %lld ms; %d made again after a failed start\n", runs,
                    static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.back()),
                    made_again);
}

// A session bus that takes connections and never answers (a bus that hangs) held the start for good.
TEST(StartOnAnXServer, ASilentSessionBusDoesNotHoldTheStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    const int bus = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(bus, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(bus, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(bus, 16), 0);  // connections wait in the queue; none is ever answered

    XServer server;
    ASSERT_TRUE(server.start());
    XWatcher x(server.name());
    Program program(server.name(),
                    {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=") + QString::fromLocal8Bit(path)});
    const std::optional<QRect> place = program.wait_for_main_window(x, start_bound_ms);
    EXPECT_TRUE(place.has_value()) << program.diagnosis().toStdString();
    program.stop();
    EXPECT_TRUE(program.output().contains(QLatin1String("does not answer")))
        << program.output().toStdString();
    ::close(bus);
}

// A program started before its display takes connections (a session that starts it early) shows its
// window once the display is there.
TEST(StartOnAnXServer, ADisplayThatComesUpLaterStillGetsTheWindow) {
    const int number = free_display_number();
    ASSERT_GT(number, 0);
    Program program(QStringLiteral(":%1").arg(number));
    // The server comes up once the program has found no display.
    for (int wait = 0; wait < 1000 && !program.output().contains(QLatin1String("starting again")); ++wait)
        QThread::msleep(10);
    ASSERT_TRUE(program.output().contains(QLatin1String("starting again")))
        << program.diagnosis().toStdString();
    XServer server;
    ASSERT_TRUE(server.start(number)) << "Xvfb did not start on :" << number;
    XWatcher x(server.name());
    const std::optional<QRect> place = program.wait_for_main_window(x, start_bound_ms);
    EXPECT_TRUE(place.has_value()) << program.diagnosis().toStdString();
    program.stop();
}

}  // namespace
