/*
 * Runs one child program with its standard output redirected into a pipe. The constructor spawns
 * it, WaitForLine pulls its output into a buffer that later searches share, and CpuSeconds samples
 * the kernel's counters while the process still exists. Wait and Stop both reap the child, and the
 * exited flag they share keeps a reaped process id, which the system may hand to another process,
 * from being signalled or waited for again.
 */
#include "common/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    if (argv.empty())
        return;
    int pipe[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes on
    // standard output does not carry the flag, so it survives.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // With the parent's write end closed, read can report end of file once the child's copies are
    // gone.
    out_ = pipe[0];
}

ChildProcess::~ChildProcess() {
    Stop();
    if (out_ >= 0)
        ::close(out_);
}

bool ChildProcess::WaitForLine(const std::string& text, std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The search resumes after the previous match, so text that arrived in the same read can
        // satisfy the next call without touching the pipe.
        const auto found = output_.find(text, scanned_);
        if (found != std::string::npos) {
            scanned_ = found + text.size();
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0)
            return false;
        pollfd p{out_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the time left is recomputed.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0)
            return false; // the program ended
        output_.append(buffer, static_cast<std::size_t>(n));
        if (output_.size() > (1u << 20)) // a program that talks without end: keep the last part
            output_.erase(0, output_.size() - (1u << 19)), scanned_ = 0;
    }
}

double ChildProcess::CpuSeconds() const {
    if (pid_ <= 0)
        return -1.0;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1.0;
    // Fields after the command's name, which is in parentheses and may hold spaces: utime is the
    // 14th field of the line, stime the 15th.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Counting starts at 3 because the text after the name begins with the third field: "42 (a b)
    // S 1" leaves "S 1".
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0 || exited_)
        return -1;
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < giveUp) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // Death by a signal also gives -1, having no exit status.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Stop();
    return -1;
}

void ChildProcess::Stop() {
    if (pid_ <= 0 || exited_)
        return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 250; ++i) { // up to five seconds to go
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            exited_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    exited_ = true;
}

} // namespace bench
