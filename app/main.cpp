// dressup: parses the options, builds the game host and runs it (see README.md).
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/game_host.h"
#include "app/options.h"

int main(int argc, char** argv) {
    // The program name is dropped. The views point into argv, which stays valid for the whole run.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    OptionsResult parsed = ParseProgramOptions(args, ProgramEnvironment::FromProcess());
    if (auto* error = std::get_if<OptionsError>(&parsed)) {
        std::fprintf(stderr, "dressup: %s\n%s", error->message.c_str(), ProgramUsage().c_str());
        return 2;
    }
    // This reference points into parsed, which must therefore stay alive and unchanged while the
    // options are in use.
    const ProgramOptions& options = std::get<ProgramOptions>(parsed);
    // Help is answered before the host is created, so it needs neither a display nor a data
    // folder.
    if (options.help) {
        std::fputs(ProgramUsage().c_str(), stdout);
        return 0;
    }
    GameHostError error;
    std::unique_ptr<GameHost> host = GameHost::Create(options, error);
    if (!host) {
        std::fprintf(stderr, "dressup: %s\n", error.message.c_str());
        return error.exitCode;
    }
    return host->RunProgram();
}
