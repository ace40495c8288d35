/*
 * Starts a child process with its output and error streams joined in one pipe, reads that pipe to
 * its end, then collects the exit status. Descriptor and FileActions release the system resources
 * on each path, including a throw from Fail. The order matters: the parent closes its write end
 * before reading, and reads before it waits.
 */
#include "tools/sound_render/ProcessRunner.h"

#include "engine/core/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tools {
namespace {
// Closes a descriptor once, on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Close() {
        // Forgetting the number makes a second Close harmless; by then the system may have given
        // the same number to another file.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions;
};

[[noreturn]] void Fail(const std::string& program, const std::string& what, int error) {
    throw engine::IoError("cannot run '" + program + "': " + what + ": " + std::strerror(error));
}
} // namespace

std::string ProcessResult::Describe() const {
    if (signal != 0)
        return "was ended by signal " + std::to_string(signal);
    return "exited with status " + std::to_string(exitCode);
}

ProcessResult ProcessRunner::Run(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        throw engine::ArgumentError("a program to run must be named");
    const std::string& program = argv[0];

    int fds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the started program. The copies made by
    // dup2 do not inherit the flag, so its standard output and error stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Fail(program, "pipe", errno);
    Descriptor readEnd(fds[0]), writeEnd(fds[1]);

    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, writeEnd.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files.actions, writeEnd.Get(), STDERR_FILENO);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the spawn call. The list must end in a
    // null pointer.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // The error number is returned, not left in errno, so it is passed to Fail directly.
    const int spawned = ::posix_spawnp(&pid, program.c_str(), &files.actions, nullptr, args.data(), environ);
    if (spawned != 0)
        Fail(program, "cannot start it", spawned);
    writeEnd.Close(); // the child holds the only write end now, so reading ends when it does

    ProcessResult result;
    char buffer[4096];
    // Waiting first could hang: a child that fills the pipe blocks until someone reads. An
    // interrupted read is retried, while another error ends the loop and keeps the output gathered
    // so far.
    for (;;) {
        const ssize_t n = ::read(readEnd.Get(), buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            Fail(program, "waiting for it", errno);
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace tools
