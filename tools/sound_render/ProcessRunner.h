#pragma once
// Runs a program and waits for it: started with posix_spawnp from an argument vector, never
// through a shell, so no argument is ever parsed as shell syntax. Standard input is /dev/null;
// standard output and standard error are collected together.
//
//   ProcessResult r = ProcessRunner::Run({"fluidsynth", "-ni", "-F", "out.wav", font, "in.mid"});
//   if (!r.Succeeded()) std::cerr << r.Describe() << "\n" << r.output;
#include <string>
#include <vector>

namespace tools {

struct ProcessResult {
    int exitCode = -1;  // the exit status, or -1 when the program was ended by a signal
    int signal = 0;     // the signal that ended the program, 0 when it exited
    std::string output; // standard output and standard error, interleaved as written

    bool Succeeded() const { return signal == 0 && exitCode == 0; }
    std::string Describe() const; // "exited with status 1", "was ended by signal 9"
};

class ProcessRunner {
public:
    // Throws IoError naming argv[0] when the program cannot be started (not found, not executable).
    static ProcessResult Run(const std::vector<std::string>& argv);
};

} // namespace tools
