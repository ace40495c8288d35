#pragma once
// A program run by a benchmark as a process of its own: started with its arguments as they are
// (no shell), its standard output read line by line through a pipe, its CPU time read from
// /proc, stopped with SIGTERM (then SIGKILL) when the object goes.
//
//   bench::ChildProcess game({"/path/melodex", "--size", "540x960"});
//   if (!game.WaitForLine("at ", std::chrono::seconds(60))) ...;   // its sign that it is ready
//   const double before = game.CpuSeconds();
//   std::this_thread::sleep_for(std::chrono::seconds(20));
//   const double busy = game.CpuSeconds() - before;               // user + system
//
// Linux only (posix_spawn, /proc/PID/stat).
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv); // IsRunning() says whether it started
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsRunning() const { return pid_ > 0 && !exited_; }
    // Reads its output until a line containing `text` (true), its end or `limit` (false).
    bool WaitForLine(const std::string& text, std::chrono::milliseconds limit);
    double CpuSeconds() const; // user and system time so far; -1 when it cannot be read
    int Wait(std::chrono::milliseconds limit); // its exit status; -1 when it had to be killed
    const std::string& Output() const { return output_; } // what was read so far

private:
    void Stop();

    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string output_;
    std::size_t scanned_ = 0;
};

} // namespace bench
