/*
 * Runs the program as a child process with a rebuilt environment and hands back its exit code and
 * output. The child's stdout and stderr go to two files in the work folder and are read once it
 * has ended, so there is no pipe that could fill up and stall it. Meanwhile the parent polls for
 * the end and kills the child at the deadline. A second run in the same work folder overwrites the
 * output files of the first.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProgramRun RunDressup(const std::vector<std::string>& args, const std::filesystem::path& workFolder,
                      const std::map<std::string, std::string>& extraEnvironment, std::chrono::seconds timeout) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        std::string name = text.substr(0, text.find('='));
        // Inherited entries that extraEnvironment sets are dropped as well, so the child does not
        // get two values for one name.
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "LSAN_OPTIONS" || extraEnvironment.count(name))
            continue;
        environment.push_back(std::move(text));
    }
    for (const auto& [name, value] : extraEnvironment) environment.push_back(name + "=" + value);
    // Under LeakSanitizer, leaks inside system libraries of SDL's video start-up are not ours.
    if (!extraEnvironment.count("LSAN_OPTIONS"))
        environment.push_back("LSAN_OPTIONS=suppressions=" DRESSUP_TEST_DIR "/e2e/lsan.supp:print_suppressions=0");

    std::vector<std::string> argv{DRESSUP_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvPointers, envPointers;
    // The pointers refer into argv and environment, so neither vector may change between here and
    // the spawn.
    for (std::string& arg : argv) argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);
    for (std::string& entry : environment) envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    const std::filesystem::path outFile = workFolder / "program.out";
    const std::filesystem::path errFile = workFolder / "program.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) return run;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child. Its status then reports a signal, so WIFEXITED is false and
            // exitCode stays -1.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    return run;
}
