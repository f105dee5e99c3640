/*
 * Scans source and CMake files as plain text with regular expressions and reports dependencies
 * whose target ranks above the place that names them. The leading folder names of a path become a
 * Place, and IsAbove compares two of them; both public functions rest on that pair. The include
 * check places the quoted path directly, while the link check first maps target names to Places
 * from the CMake lists and then looks names up. What has no Place is passed over without a
 * finding, so a new layer folder goes unchecked until it is in the rank table.
 */
#include "tests/layering/layering_check.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

// Rank of each top-level folder; equal ranks may include each other.
const std::map<std::string, int>& FolderRanks() {
    // The keys also decide which folders LayerFiles walks, so a folder absent here is neither
    // scanned nor recognised as a target.
    static const std::map<std::string, int> ranks = {
        {"engine", 0}, {"framework", 1}, {"state", 2},  {"ads", 3},      {"rewards", 4}, {"stage", 5},
        {"home", 6},   {"scenes", 7},    {"features", 8}, {"shell", 9}, {"tutorial", 9}, {"app", 10},
    };
    return ranks;
}

// Rank of each framework/ folder.
const std::map<std::string, int>& FrameworkRanks() {
    // A second scale, used only between two framework places; base at 0 is not level with engine
    // at 0.
    static const std::map<std::string, int> ranks = {
        {"base", 0},   {"platform", 1}, {"events", 2}, {"tables", 3}, {"analytics", 4},
        {"config", 5}, {"assets", 6},   {"panels", 7}, {"widgets", 8}, {"launch", 9},
    };
    return ranks;
}

struct Place {
    int layer = 0;
    // Empty for a file directly in framework/, such as framework/CMakeLists.txt, and for a folder
    // the table does not list.
    std::optional<int> frameworkFolder;
};

// Where a path relative to the source root sits; nothing for files outside the layers.
std::optional<Place> PlaceOf(const fs::path& relative) {
    auto part = relative.begin();
    if (part == relative.end()) return std::nullopt;
    const auto layer = FolderRanks().find(part->string());
    if (layer == FolderRanks().end()) return std::nullopt;
    Place place{layer->second, std::nullopt};
    // The step to the second component happens only once the layer is known to be framework:
    // framework/tables/tools.cpp gives layer 1 and folder 3.
    if (layer->first == "framework" && ++part != relative.end()) {
        const auto folder = FrameworkRanks().find(part->string());
        if (folder != FrameworkRanks().end()) place.frameworkFolder = folder->second;
    }
    return place;
}

// Strictly above, so equal ranks pass: shell and tutorial are both 9. From framework/tables to
// framework/launch the layers tie at 1 and the folders decide, 9 > 3.
bool IsAbove(const Place& target, const Place& from) {
    if (target.layer != from.layer) return target.layer > from.layer;
    if (target.frameworkFolder && from.frameworkFolder) return *target.frameworkFolder > *from.frameworkFolder;
    return false;
}

bool IsSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".hpp" || extension == ".cc";
}

// A file that cannot be opened gives an empty text, and so no matches.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below the layer folders (not below build/ or tests/), relative to the root.
std::vector<fs::path> LayerFiles(const fs::path& root, bool (*wanted)(const fs::path&)) {
    std::vector<fs::path> files;
    for (const auto& [folder, rank] : FolderRanks()) {
        (void)rank;
        std::error_code error;
        // A tree need not hold all the layers; a missing folder is skipped.
        if (!fs::is_directory(root / folder, error)) continue;
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error)) {
            // The path must be relative to the root, because PlaceOf takes the first component as
            // the layer.
            if (it->is_regular_file() && wanted(it->path())) files.push_back(fs::relative(it->path(), root));
        }
    }
    return files;
}

bool IsCMakeList(const fs::path& file) { return file.filename() == "CMakeLists.txt"; }

// The layer of a target named in a CMake file: engine_* targets are the engine's; the others are
// found where they are defined.
std::map<std::string, Place> TargetPlaces(const fs::path& root, const std::vector<fs::path>& lists) {
    // Captures the first argument, so "dressup_library(state a.cpp)" gives "state".
    static const std::regex definition(R"((?:dressup_library|add_library)\(\s*([A-Za-z0-9_]+))");
    std::map<std::string, Place> places;
    for (const fs::path& list : lists) {
        const std::string text = ReadText(root / list);
        // A target gets its layer from the folder of the list that defines it, not from its name.
        const std::optional<Place> place = PlaceOf(list);
        for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
            if (place) places[(*it)[1].str()] = *place;
    }
    return places;
}

} // namespace

std::vector<std::string> FindUpwardIncludes(const fs::path& root) {
    // Angle-bracket includes do not match. The raw string needs its own delimiter because the
    // pattern itself contains a parenthesis followed by a quote.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> problems;
    for (const fs::path& file : LayerFiles(root, IsSource)) {
        const std::optional<Place> from = PlaceOf(file);
        std::istringstream lines(ReadText(root / file));
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            // The include is read as relative to the source root; a bare "node.h" names no layer
            // and is passed over.
            const std::optional<Place> target = PlaceOf(fs::path(match[1].str()));
            if (from && target && IsAbove(*target, *from))
                problems.push_back(file.generic_string() + ": includes " + match[1].str() + " (a layer above its own)");
        }
    }
    return problems;
}

std::vector<std::string> FindUpwardLinks(const fs::path& root) {
    // The second group runs to the closing parenthesis and may span several lines.
    static const std::regex link(R"(target_link_libraries\(\s*([A-Za-z0-9_]+)([^)]*)\))");
    // The colon keeps a name such as GTest::gtest in one piece.
    static const std::regex word(R"([A-Za-z0-9_:]+)");
    const std::vector<fs::path> lists = LayerFiles(root, IsCMakeList);
    // The map must be complete before links are checked, since a list may link a target defined in
    // a list that is walked later.
    const std::map<std::string, Place> places = TargetPlaces(root, lists);
    std::vector<std::string> problems;
    for (const fs::path& list : lists) {
        const std::string text = ReadText(root / list);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const auto from = places.find((*it)[1].str());
            if (from == places.end()) continue;
            // Kept in a named variable because the regex iterators point into it while the loop
            // runs.
            const std::string linked = (*it)[2].str();
            for (std::sregex_iterator w(linked.begin(), linked.end(), word), wend; w != wend; ++w) {
                // Keywords such as PUBLIC and outside libraries are not in the map, so they drop
                // out here.
                const auto target = places.find(w->str());
                if (target != places.end() && IsAbove(target->second, from->second))
                    problems.push_back(list.generic_string() + ": " + from->first + " links " + target->first +
                                       " (a layer above its own)");
            }
        }
    }
    return problems;
}

} // namespace layering
