// The desktop executable started as a user starts it, with the host's own flags: it must come up
// (window, demo server, push stand-in) instead of stopping at Qt's start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/platform/TempFolder.h"

namespace {

// The app running in a child process, its standard output and error read through a pipe.
class RunningApp {
  public:
    explicit RunningApp(const std::vector<std::string>& arguments) {
        // Everything the child needs is made before the fork: it only runs async-signal-safe calls.
        std::string program = TAVELO_DESKTOP_APP;
        std::vector<std::string> texts = arguments;
        std::vector<char*> argv{program.data()};
        for (auto& a : texts) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~RunningApp() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // Reads its output until `text` appears, it exits, or the time is up; true when the text came.
    bool waitForOutput(const std::string& text, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (output_.find(text) != std::string::npos) return true;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(out_, &set);
            timeval wait{0, 100000};
            if (select(out_ + 1, &set, nullptr, nullptr, &wait) > 0) {
                char buffer[4096];
                const ssize_t n = read(out_, buffer, sizeof buffer);
                if (n > 0) output_.append(buffer, static_cast<size_t>(n));
                if (n == 0) break;  // the app closed its output: it ended
            }
        }
        return output_.find(text) != std::string::npos;
    }
    // Whether the process still runs (it has not aborted or quit).
    bool running() {
        if (exited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
        return !exited_;
    }
    bool started() const { return pid_ > 0 && out_ >= 0; }
    const std::string& output() const { return output_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string output_;
};

class DesktopStart : public ::testing::TestWithParam<std::string> {
  protected:
    TempFolder dataDir;
};

// With --demo the app prints where to post push messages once its host and the demo server run.
TEST_P(DesktopStart, ThePlatformFlagIsTheHostsNotQts) {
    RunningApp app({"--platform", GetParam(), "--demo", "--data-dir", dataDir.path().string()});
    ASSERT_TRUE(app.started());
    EXPECT_TRUE(app.waitForOutput("tavelo: push a message with", std::chrono::seconds(60))) << app.output();
    // A moment later it still runs: the window and the start-up are up, nothing aborted.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(app.running()) << app.output();
    EXPECT_EQ(app.output().find("platform plugin"), std::string::npos) << app.output();
}

INSTANTIATE_TEST_SUITE_P(Platforms, DesktopStart, ::testing::Values("ios", "android"));

}  // namespace
