/*
 * Checks which links LinkOpener accepts and how it hands them to an outside program. A link is
 * first tested against the allowed forms; then it is refused, only recorded, or passed to a child
 * process, depending on the link and the mode. The fake openers leave files behind, and those
 * files show whether the program ran and what it received. Children end on their own time, so a
 * test that reads such output first polls Update until none is running.
 */
#include "engine/device/link_opener.h"

#include "engine/core/log.h"
#include "tests/engine/device/fake_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using engine::LinkMode;
using engine::LinkOpener;
using engine::LinkResult;

namespace {

// Reads the whole file at once. A file that cannot be opened gives an empty string, so a
// comparison with expected text then fails instead of throwing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls the opener until it has no running child; at most 300 polls of 10 ms.
bool WaitForOpeners(LinkOpener& opener) {
    // The count falls only as Update notices ended children, so it must be called on each pass.
    // The wait ends after about 3 seconds.
    for (int i = 0; i < 300 && opener.RunningOpeners() > 0; ++i) {
        opener.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return opener.RunningOpeners() == 0;
}

} // namespace

TEST(LinkOpener, LinkWithShellMetacharactersReachesTheOpenerAsOneUninterpretedArgument) {
    test_support::TempDir dir;
    const auto argsFile = dir / "args.txt";
    // The fake opener writes its argument count, then each argument between markers.
    auto opener = WriteFakeProgram(dir / "fake-open",
                                   "{ echo \"$#\"; for a in \"$@\"; do printf '<%s>\\n' \"$a\"; done; } > '" +
                                       argsFile.string() + "'");
    // This file would appear if a shell ran one of the touch commands inside the link. They use
    // ${IFS} in place of a space, because a link with a real space is refused before it reaches
    // the opener.
    const std::string canary = (dir / "pwned").string();
    const std::string link = "https://example.com/a;touch${IFS}" + canary + "|sh&x=$(touch${IFS}" + canary +
                             ")`touch${IFS}" + canary + "`'\"<>*?~!#frag";
    LinkOpener links({LinkMode::Open, opener.string(), dir / "links.jsonl"});
    ASSERT_EQ(links.Open(link), LinkResult::Opened);
    ASSERT_TRUE(WaitForOpeners(links));
    // The leading 1 is the argument count: the link arrived whole, with quotes, wildcards and
    // backquotes unchanged.
    EXPECT_EQ(ReadText(argsFile), "1\n<" + link + ">\n");
    EXPECT_FALSE(std::filesystem::exists(canary));
    EXPECT_EQ(links.Links(), std::vector<std::string>{link});
}

TEST(LinkOpener, OnlyHttpHttpsAndMailtoLinksAreAllowed) {
    // The rows fix these rules: the scheme is compared without regard to case, http and https need
    // two slashes and a host, mailto needs an address, and neither host nor address may begin with
    // a dash, which a program could take for an option. Spaces and line breaks are refused
    // anywhere in the link.
    struct Case {
        const char* link;
        bool allowed;
    } cases[] = {
        {"https://store.example.com/apps/dressup", true},
        {"HTTP://example.com", true},
        {"mailto:team@example.com?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,<script>", false},
        {"ftp://example.com", false},
        {"https:", false},
        {"https:example.com", false},
        {"https:///path", false},
        {"https://-oProxyCommand=x", false},
        {"mailto:", false},
        {"mailto:-x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nfile:///etc", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkOpener::IsAllowedLink(c.link), c.allowed) << c.link;
}

TEST(LinkOpener, RefusedLinksNeverStartTheOpenerAndRecordModeOnlyRecords) {
    test_support::TempDir dir;
    const auto ran = dir / "ran";
    auto opener = WriteFakeProgram(dir / "fake-open", "touch '" + ran.string() + "'");
    engine::LogCapture capture;
    {
        LinkOpener links({LinkMode::Open, opener.string(), {}});
        EXPECT_EQ(links.Open("file:///etc/passwd"), LinkResult::Refused);
        EXPECT_EQ(links.Open("javascript:alert(document.cookie)"), LinkResult::Refused);
        EXPECT_EQ(links.RunningOpeners(), 0u);
        EXPECT_TRUE(links.Links().empty());
    }
    // One log entry for each of the two refusals above. The recorder's refusal comes after this
    // check and is not part of the count.
    EXPECT_EQ(capture.Count("link refused"), 2);

    LinkOpener recorder({LinkMode::Record, opener.string(), dir / "links.jsonl"});
    EXPECT_EQ(recorder.Open("https://example.com/x"), LinkResult::Recorded);
    EXPECT_EQ(recorder.Open("javascript:alert(1)"), LinkResult::Refused);
    auto lines = engine::JsonLinesFile::ReadAll(dir / "links.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["link"], "https://example.com/x");
    // Gives a wrongly started opener time to create its file; without the pause the check could
    // pass before the child had run.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(ran));
}

TEST(LinkOpener, MissingOpenerProgramIsAReportedFailure) {
    engine::LogCapture capture;
    // The link itself is allowed, so the result is Failed and not Refused, and the failed start is
    // already known when Open returns.
    LinkOpener links({LinkMode::Open, "/nonexistent/opener", {}});
    EXPECT_EQ(links.Open("https://example.com"), LinkResult::Failed);
    EXPECT_TRUE(capture.Contains("cannot open link"));
}
