/*
 * Hands a run back as a ProgramRun, with a failed start or a time-out described in its error text.
 * RunPeer puts mono and the program path ahead of the arguments and calls RunProgram, which spawns
 * the child, drains the pipe until it closes or time runs out, and then reaps the child.
 */
#pragma once
// Runs the C# peer program under mono: arguments passed as they are (no shell), standard output
// captured, a time limit after which the process is killed.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; posix_spawn needs the environment passed
// explicitly.
extern char** environ;

namespace nrbf_test {

struct ProgramRun {
    int exitCode = -1; // -1: not started or killed
    std::string output;
    // Written by the runner. The child's standard error is not captured, so a non-zero exit can
    // leave this empty.
    std::string error;
};

inline ProgramRun RunProgram(const std::vector<std::string>& args, int timeoutSeconds) {
    ProgramRun run;
    if (args.empty() || !std::filesystem::exists(args[0])) {
        run.error = "program not found: " + (args.empty() ? std::string() : args[0]);
        return run;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        run.error = "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the spawn call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    // After the spawn the parent must also drop its own write end, or the read below would never
    // see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        run.error = "spawn failed";
        return run;
    }
    // Set once for the whole run, so steady output does not extend the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            ::kill(pid, SIGKILL);
            run.error = "timed out";
            break;
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        // A time-out or an interrupted poll goes back to the deadline check.
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        // Zero means that the write end is closed, normally because the child has exited.
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal keeps exitCode at -1.
    if (run.error.empty() && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// The peer program run with mono; fails (exitCode -1, error set) when mono is missing.
inline ProgramRun RunPeer(const std::string& mono, const std::string& program, std::vector<std::string> args,
                          int timeoutSeconds = 60) {
    std::vector<std::string> all{mono, program};
    all.insert(all.end(), args.begin(), args.end());
    // RunProgram checks only args[0], which is mono, so the program is checked here.
    if (!std::filesystem::exists(program)) {
        ProgramRun run;
        run.error = "the peer program was not built (is mono-mcs installed?): " + program;
        return run;
    }
    return RunProgram(all, timeoutSeconds);
}

} // namespace nrbf_test
