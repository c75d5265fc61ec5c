// The desktop's opener as the engine runs it: a stand-in "xdg-open" first on PATH answers as
// a desktop with a browser, one without, or none at all; the outcome reaches the main thread.
#include "engine/platform/LinkOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/async/MainThread.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// PATH holding only a folder of this test's own, with a stand-in opener when given its exit
// status; put back afterwards.
class StandInOpener {
public:
    explicit StandInOpener(std::optional<int> exitStatus) {
        folder_ = fs::temp_directory_path() / ("lumaro-opener-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (exitStatus) {
            const fs::path script = folder_ / "xdg-open";
            std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (folder_ / "asked").string() << "'\nexit "
                                  << *exitStatus << "\n";
            ::chmod(script.c_str(), 0700);
        }
        if (const char* path = std::getenv("PATH")) saved_ = path;
        ::setenv("PATH", folder_.c_str(), 1);
    }
    ~StandInOpener() {
        if (saved_) ::setenv("PATH", saved_->c_str(), 1);
        else ::unsetenv("PATH");
        fs::remove_all(folder_);
    }
    // The address the opener was given, as it received it.
    std::string Asked() const {
        std::ifstream in(folder_ / "asked");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path folder_;
    std::optional<std::string> saved_;
};

struct Outcome {
    bool opened = false;
    std::string why;
};

// Drains the main-thread queue until the opener's outcome arrives (it exits on its own; this
// gives up after a generous while of wall time on a loaded machine).
std::optional<Outcome> Open(const std::string& url) {
    std::optional<Outcome> outcome;
    OpenLinkOnDesktop(url, [&outcome](bool opened, const std::string& why) { outcome = Outcome{opened, why}; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!outcome && std::chrono::steady_clock::now() < deadline) {
        MainThread::Drain();
        std::this_thread::yield();
    }
    return outcome;
}

struct OpenerCase {
    const char* name;
    std::optional<int> exitStatus;  // none: no opener on PATH
    bool opened;
    const char* why;  // part of the reason when it did not open
};
void PrintTo(const OpenerCase& c, std::ostream* out) { *out << c.name; }

class LinkOpenerTest : public ::testing::TestWithParam<OpenerCase> {
protected:
    void TearDown() override { MainThread::Clear(); }
};

TEST_P(LinkOpenerTest, TellsWhetherTheDesktopOpenedTheAddress) {
    const OpenerCase& c = GetParam();
    StandInOpener opener(c.exitStatus);
    // Handed over as one argument, never through a shell.
    const std::string url = "https://a.example/page?q=1&x=$(touch owned) 'b'";
    const auto outcome = Open(url);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->opened, c.opened);
    if (c.opened) {
        EXPECT_EQ(outcome->why, "");
    } else {
        EXPECT_NE(outcome->why.find(c.why), std::string::npos) << outcome->why;
    }
    if (c.exitStatus) {
        EXPECT_EQ(opener.Asked(), url);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, LinkOpenerTest,
                         ::testing::Values(OpenerCase{"ABrowserTakesIt", 0, true, ""},
                                           OpenerCase{"NoBrowser", 3, false, "xdg-open exited with status 3"},
                                           OpenerCase{"OpenerFails", 4, false, "xdg-open exited with status 4"},
                                           OpenerCase{"NoOpener", std::nullopt, false, "cannot start xdg-open"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
