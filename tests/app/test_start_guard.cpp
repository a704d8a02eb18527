// The start's guards: the session bus tried with a time limit at the addresses a bus client would
// use, the address the program goes on with, and the watch that bounds the start.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "app/start_guard.h"
#include "tests/support/print_to.h"

namespace {

using namespace std::chrono_literals;
using tg::app::BusCheck;

// A socket that takes connections; a speaking one answers the first line of every connection with
// "OK", a silent one never reads or writes.
class FakeBus {
  public:
    // `abstract`: the name lies in the abstract namespace instead of the file system.
    FakeBus(std::string name, bool speaks, bool abstract = false) : name_(std::move(name)), speaks_(speaks) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name_.data(), name_.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name_.size() + (abstract ? 1 : 0));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 8) == 0;
        if (bound_ && speaks_) {
            server_ = std::thread([this] {
                while (!stopping_) {
                    const int client = ::accept(fd_, nullptr, nullptr);
                    if (client < 0) return;
                    char line[256];
                    if (::recv(client, line, sizeof line, 0) > 0)
                        ::send(client, "OK 0123\r\n", 9, MSG_NOSIGNAL);
                    ::close(client);
                }
            });
        }
    }
    ~FakeBus() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (server_.joinable()) server_.join();
    }
    bool bound() const { return bound_; }

  private:
    std::string name_;
    bool speaks_;
    int fd_ = -1;
    bool bound_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread server_;
};

// An environment variable put back as it was at the end of a scope.
class EnvironmentKept {
  public:
    explicit EnvironmentKept(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~EnvironmentKept() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> value_;
};

class SessionBus : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string path(const char* name) const {
        return QFile::encodeName(dir_.filePath(QString::fromLatin1(name))).toStdString();
    }
    QTemporaryDir dir_;
};

TEST_F(SessionBus, TriesTheAddressesAsABusClientDoes) {
    const std::string speaking = path("speaking");
    const std::string silent = path("silent");
    const std::string missing = path("missing");
    const std::string abstract_name = "tidegravity-test-" + std::to_string(::getpid());
    FakeBus speaking_bus(speaking, true);
    FakeBus silent_bus(silent, false);
    FakeBus abstract_bus(abstract_name, true, true);
    ASSERT_TRUE(speaking_bus.bound() && silent_bus.bound() && abstract_bus.bound());

    // "%2F" is an escaped "/".
    std::string escaped = speaking;
    escaped.replace(escaped.rfind('/'), 1, "%2F");

    const struct {
        const char* what;
        std::string addresses;
        BusCheck check;
    } cases[] = {
        {"a bus that answers", "unix:path=" + speaking, BusCheck::answers},
        {"a bus that never answers", "unix:path=" + silent, BusCheck::silent},
        {"no socket at the path", "unix:path=" + missing, BusCheck::unreachable},
        {"an abstract name, with a guid", "unix:abstract=" + abstract_name + ",guid=0123", BusCheck::answers},
        {"an escaped path", "unix:path=" + escaped, BusCheck::answers},
        {"on to the next address when one cannot be reached",
         "unix:path=" + missing + ";unix:path=" + speaking, BusCheck::answers},
        {"the first address that takes the connection decides",
         "unix:path=" + silent + ";unix:path=" + speaking, BusCheck::silent},
        {"an address this check cannot try", "tcp:host=localhost,port=1", BusCheck::not_checked},
        {"an address this check cannot try, after one it could not reach",
         "unix:path=" + missing + ";tcp:host=localhost,port=1", BusCheck::not_checked},
        {"no address", "", BusCheck::not_checked},
    };
    for (const auto& c : cases) {
        const auto begun = std::chrono::steady_clock::now();
        EXPECT_EQ(tg::app::check_session_bus(c.addresses, 300ms), c.check) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s) << c.what << ": not within its bound";
    }
}

// The address the program goes on with, from the one it was given.
TEST_F(SessionBus, KeepsABusThatAnswersAndLeavesOutOneThatDoesNot) {
    const std::string speaking = path("bus");  // also the user's bus in the runtime folder below
    const std::string silent = path("silent");
    FakeBus speaking_bus(speaking, true);
    FakeBus silent_bus(silent, false);
    ASSERT_TRUE(speaking_bus.bound() && silent_bus.bound());
    const std::string runtime = QFile::encodeName(dir_.path()).toStdString();
    QTemporaryDir empty_runtime;

    const std::string disabled = "disabled:";
    const struct {
        const char* what;
        std::optional<std::string> given;  // DBUS_SESSION_BUS_ADDRESS, or not set
        std::string runtime;               // XDG_RUNTIME_DIR
        std::string kept;                  // DBUS_SESSION_BUS_ADDRESS afterwards
    } cases[] = {
        {"a bus that answers is kept", "unix:path=" + speaking, "", "unix:path=" + speaking},
        {"a silent bus is left out", "unix:path=" + silent, "", disabled},
        {"an address not tried is kept", "tcp:host=localhost,port=1", "", "tcp:host=localhost,port=1"},
        {"without an address, the user's bus in the runtime folder", std::nullopt, runtime,
         "unix:path=" + speaking},
        {"without an address or a user's bus, no bus (none is launched)", std::nullopt,
         QFile::encodeName(empty_runtime.path()).toStdString(), disabled},
    };
    const EnvironmentKept kept_address("DBUS_SESSION_BUS_ADDRESS");
    const EnvironmentKept kept_runtime("XDG_RUNTIME_DIR");
    for (const auto& c : cases) {
        if (c.given)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", c.given->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
        tg::app::keep_session_bus_from_blocking(300ms);
        const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_EQ(std::string(now != nullptr ? now : "<not set>"), c.kept) << c.what;
    }
}

TEST(StartWatch, CallsWhenTheStartIsNotDoneInTimeAndOnlyThen) {
    std::atomic<int> expired = 0;
    {
        tg::app::StartWatch watch(50ms, [&] { ++expired; });
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(expired, 1) << "not done within the bound";
    {
        tg::app::StartWatch watch(200ms, [&] { ++expired; });
        watch.done();
        EXPECT_TRUE(watch.is_done());
        std::this_thread::sleep_for(400ms);
    }
    EXPECT_EQ(expired, 1) << "done in time";
    {
        tg::app::StartWatch watch(10s, [&] { ++expired; });
    }
    EXPECT_EQ(expired, 1) << "ended before the bound";
}

}  // namespace
