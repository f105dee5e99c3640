// The real game started twice on a data folder with one of its files in an odd state: a folder in
// its place, no read permission, junk, cut in half, empty. Each start reaches the title screen; a
// file is renamed only when its bytes were read and found damaged; a good file is never replaced by
// a fresh one; a case the first start healed logs nothing on the second.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

enum class Odd { Missing, Folder, NoPermission, Junk, Half, Empty };

struct Broken {
    const char* file;
    Odd odd;
};

struct Case {
    std::string name;
    std::vector<Broken> broken;
    std::string movedAside; // the file the first start keeps as "<file>.damaged", or empty
    int linesPerStart[2];   // warnings and errors logged by the first and the second start
    bool keepsGroup = true; // the A/B group of the good files is still what the game uses
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string Bytes(const fs::path& path) { return engine::ReadWholeFile(path).value_or("<unreadable>"); }

// What identifies a file in place: the same inode, kind, size and modification time mean it was
// neither replaced nor rewritten.
struct Identity {
    ino_t inode = 0;
    mode_t kind = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Identity& other) const {
        return inode == other.inode && kind == other.kind && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};
Identity IdentityOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_mode & S_IFMT, info.st_size, info.st_mtim};
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class DataFolderE2E : public ::testing::TestWithParam<Case> {
protected:
    fs::path Data() const { return m_folder / "data"; }

    // Starts the game, checks the title screen, stops it; returns the warnings and errors it logged.
    std::vector<std::string> StartAndStop() {
        engine::LogCapture log;
        {
            ProgramOptions options;
            options.dataDir = Data();
            options.headless = true;
            options.width = 480;
            options.height = 270;
            options.seed = 9;
            GameHostError error;
            std::unique_ptr<GameHost> host = GameHost::Create(options, error);
            EXPECT_NE(host, nullptr) << error.message;
            if (!host) return {};
            ScriptOutcome outcome = host->RunScriptText("frames 3\nexpect-panel StartPanel\n");
            EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
        }
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.level >= engine::LogLevel::Warning) lines.push_back(entry.message);
        return lines;
    }

    // A data folder as a player's looks after some play: the store with its backup (the A/B group
    // in both, one more value in the file only), the preferences and the distinct id.
    void MakeGoodFolder() {
        ASSERT_TRUE(StartAndStop().empty());
        ASSERT_TRUE(engine::ValueStore(Data(), "unused").Save("probe", 7));
        m_group = engine::ValueStore(Data(), "unused").Load("abkey").value;
        m_id = Bytes(Data() / "analytics_distinct_id");
        ASSERT_FALSE(m_group.is_null());
        ASSERT_TRUE(fs::exists(Data() / "values.json.bak"));
    }

    void Break(const Broken& broken) {
        const fs::path path = Data() / broken.file;
        const std::string good = Bytes(path);
        switch (broken.odd) {
        case Odd::Missing:
            fs::remove(path);
            break;
        case Odd::Folder:
            fs::remove(path);
            fs::create_directory(path);
            std::ofstream(path / "inside") << "a folder that is not empty";
            break;
        case Odd::NoPermission:
            fs::permissions(path, fs::perms::none);
            break;
        case Odd::Junk: {
            std::string junk;
            for (int i = 0; i < 300; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 256));
            ASSERT_TRUE(engine::AtomicWriteFile(path, junk));
            break;
        }
        case Odd::Half:
            ASSERT_GT(good.size(), 1u);
            ASSERT_TRUE(engine::AtomicWriteFile(path, good.substr(0, good.size() / 2)));
            break;
        case Odd::Empty:
            ASSERT_TRUE(engine::AtomicWriteFile(path, ""));
            break;
        }
    }

    bool Touches(std::string_view file) const {
        for (const Broken& broken : GetParam().broken)
            if (broken.file == file) return true;
        return false;
    }

    // The good files still hold what they held.
    void ExpectGoodFilesKept(int start) {
        SCOPED_TRACE("after start " + std::to_string(start));
        const Case& c = GetParam();
        if (c.keepsGroup) {
            EXPECT_EQ(engine::ValueStore(Data(), "unused").Load("abkey").value, m_group);
        }
        if (!Touches("values.json")) {
            EXPECT_EQ(engine::ValueStore(Data(), "unused").Load("probe").value, 7);
        }
        if (!Touches("analytics_distinct_id")) {
            EXPECT_EQ(Bytes(Data() / "analytics_distinct_id"), m_id);
        }
        // Each start counts itself; a fresh file would have started over.
        if (!Touches("prefs.sqlite")) {
            EXPECT_EQ(engine::Preferences(Data()).GetInt("TotalOpenGameCount", -1), 1 + start);
        }
    }

    TempFolder m_folder;
    engine::ValueJson m_group;
    std::string m_id;
};

TEST_P(DataFolderE2E, StartsTwiceMovingAsideOnlyWhatWasReadAndFoundDamaged) {
    const Case& c = GetParam();
    for (const Broken& broken : c.broken)
        if (broken.odd == Odd::NoPermission && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    MakeGoodFolder();
    for (const Broken& broken : c.broken) Break(broken);

    std::map<std::string, Identity> before;
    std::map<std::string, std::string> brokenBytes;
    for (const Broken& broken : c.broken) {
        before[broken.file] = IdentityOf(Data() / broken.file);
        brokenBytes[broken.file] = Bytes(Data() / broken.file);
    }
    std::set<std::string> names = Names(Data());
    if (!c.movedAside.empty()) names.insert(c.movedAside + ".damaged");

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const std::vector<std::string> lines = StartAndStop();
        EXPECT_EQ(static_cast<int>(lines.size()), c.linesPerStart[start - 1]) << ::testing::PrintToString(lines);
        EXPECT_EQ(Names(Data()), names) << "nothing renamed or left behind but the damaged file";
        for (const Broken& broken : c.broken) {
            if (broken.file == c.movedAside) {
                EXPECT_EQ(Bytes(Data() / (std::string(broken.file) + ".damaged")), brokenBytes[broken.file]);
            } else {
                EXPECT_EQ(IdentityOf(Data() / broken.file), before[broken.file]) << broken.file << " was touched";
            }
        }
        ExpectGoodFilesKept(start);
    }
    if (c.movedAside == "values.json") {
        EXPECT_EQ(Bytes(Data() / "values.json"), Bytes(Data() / "values.json.bak")) << "healed from the backup";
    }
    for (const Broken& broken : c.broken)
        if (broken.odd == Odd::NoPermission) fs::permissions(Data() / broken.file, fs::perms::owner_all);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    struct Kind {
        Odd odd;
        const char* name;
        bool damaged; // read, and not what it should be
    };
    const Kind kinds[] = {{Odd::Folder, "Folder", false},
                          {Odd::NoPermission, "NoPermission", false},
                          {Odd::Junk, "Junk", true},
                          {Odd::Half, "Half", true},
                          {Odd::Empty, "Empty", true}};
    struct File {
        const char* file;
        const char* name;
        bool readAtStart;
    };
    // The backup is read only when the file is not good.
    const File files[] = {{"values.json", "Values", true},
                          {"values.json.bak", "ValuesBackup", false},
                          {"prefs.sqlite", "Prefs", true},
                          {"analytics_distinct_id", "DistinctId", true}};
    for (const File& file : files) {
        for (const Kind& kind : kinds) {
            const bool aside = kind.damaged && file.readAtStart;
            const int lines = file.readAtStart ? 1 : 0;
            cases.push_back({std::string(file.name) + kind.name, {{file.file, kind.odd}}, aside ? file.file : "",
                             {lines, aside ? 0 : lines}});
        }
    }
    // The backup is read, and cannot be: nothing of the store is written, the group is drawn anew
    // for the run only.
    cases.push_back({"ValuesMissingBackupFolder",
                     {{"values.json", Odd::Missing}, {"values.json.bak", Odd::Folder}}, "", {1, 1}, false});
    cases.push_back({"ValuesJunkBackupFolder",
                     {{"values.json", Odd::Junk}, {"values.json.bak", Odd::Folder}}, "", {1, 1}, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OddFiles, DataFolderE2E, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
