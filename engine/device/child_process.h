#pragma once
// A program started directly with posix_spawnp (never through a shell): each argument reaches the
// program as one argv entry, whatever characters it holds. Polled without blocking.
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

enum class ChildOutput { Discard, Capture };
enum class ChildOnDestroy { Terminate, LeaveRunning };

class ChildProcess {
public:
    // Starts program (looked up in PATH when it has no slash) with the arguments; stdin is
    // /dev/null. Returns nullptr and sets error when it cannot be started.
    static std::unique_ptr<ChildProcess> Spawn(const std::string& program, const std::vector<std::string>& args,
                                               ChildOutput output, ChildOnDestroy onDestroy, std::string* error);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what output is ready and reaps the child when it has ended; never blocks.
    // Returns true once the child has ended and its output is complete.
    bool Poll();
    bool HasEnded() const { return m_ended; }
    // The exit status when it exited normally; -1 when killed by a signal or still running.
    int ExitCode() const { return m_exitCode; }
    const std::string& Output() const { return m_output; }
    pid_t Pid() const { return m_pid; }

private:
    ChildProcess() = default;
    void ReadAvailable();

    pid_t m_pid = -1;
    int m_outputFd = -1;
    bool m_reaped = false;
    bool m_ended = false;
    int m_exitCode = -1;
    std::string m_output;
    ChildOnDestroy m_onDestroy = ChildOnDestroy::Terminate;
};

} // namespace engine
