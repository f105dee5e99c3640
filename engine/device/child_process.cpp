/*
 * Starts a program and follows it without blocking. Spawn wires up its input and output, and
 * repeated Poll calls collect the output and reap the child. m_reaped means the pid is no longer
 * ours to wait for; m_ended means the last read is done too. Destruction closes the pipe and, for
 * a child not yet reaped, either terminates it or lets it run on.
 */
#include "engine/device/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

std::unique_ptr<ChildProcess> ChildProcess::Spawn(const std::string& program, const std::vector<std::string>& args,
                                                   ChildOutput output, ChildOnDestroy onDestroy, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<ChildProcess> {
        if (error) *error = reason;
        return nullptr;
    };
    if (program.empty()) return fail("no program given");
    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of spawned programs. The copy that dup2 puts on
    // descriptor 1 does not carry the flag, so the child keeps its output.
    if (output == ChildOutput::Capture && pipe2(pipeFds, O_CLOEXEC) != 0)
        return fail(std::string("pipe: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output == ChildOutput::Capture)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never report the end of output.
    if (output == ChildOutput::Capture) close(pipeFds[1]);
    if (rc != 0) {
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        // posix_spawnp returns its error number, so the text comes from rc and not errno.
        return fail("cannot start " + program + ": " + std::strerror(rc));
    }
    auto child = std::unique_ptr<ChildProcess>(new ChildProcess());
    child->m_pid = pid;
    child->m_onDestroy = onDestroy;
    if (output == ChildOutput::Capture) {
        child->m_outputFd = pipeFds[0];
        fcntl(child->m_outputFd, F_SETFL, fcntl(child->m_outputFd, F_GETFL) | O_NONBLOCK);
    }
    return child;
}

ChildProcess::~ChildProcess() {
    // Once reaped, the pid may be reused by another process and must not be signalled.
    if (!m_reaped && m_pid > 0) {
        if (m_onDestroy == ChildOnDestroy::Terminate) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        } else {
            // Reap it if it is done; otherwise it finishes on its own.
            int status = 0;
            waitpid(m_pid, &status, WNOHANG);
        }
    }
    if (m_outputFd >= 0) close(m_outputFd);
}

void ChildProcess::ReadAvailable() {
    if (m_outputFd < 0) return;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(m_outputFd, buffer, sizeof buffer);
        if (n > 0) {
            // Past 1 MiB the output is still read but dropped, so the child does not block on a
            // full pipe. The size is checked before appending, so up to 4095 bytes more may be
            // kept.
            if (m_output.size() < 1024 * 1024) m_output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) { // end of output
            close(m_outputFd);
            m_outputFd = -1;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

bool ChildProcess::Poll() {
    if (m_ended) return true;
    ReadAvailable();
    if (!m_reaped) {
        int status = 0;
        pid_t done = waitpid(m_pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so it counts as ended. Its exit
        // code is then -1, as for a child killed by a signal.
        if (done == m_pid || (done < 0 && errno == ECHILD)) {
            m_reaped = true;
            m_exitCode = (done == m_pid && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
        }
    }
    if (m_reaped) {
        // Reads again because the child may have written between the first read and its exit.
        ReadAvailable();
        // A grandchild holding the pipe open must not stall us once the child itself has ended.
        if (m_outputFd >= 0) {
            close(m_outputFd);
            m_outputFd = -1;
        }
        m_ended = true;
    }
    return m_ended;
}

} // namespace engine
