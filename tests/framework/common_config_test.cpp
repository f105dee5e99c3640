/*
 * Drives CommonConfig end to end against a local HTTPS server, from request through parsing to the
 * ConfigComplete event. Two clocks run apart: network replies arrive in real time and wait in a
 * queue until PumpUntil drains it, while the watchdog follows game time, which moves when
 * AdvanceGame steps frames. A test can therefore decide which of the two comes first. SetUp counts
 * ConfigComplete in completes, the main signal that the tests check beside isSucceed and the
 * captured log. The parameterised cases at the end skip the network and hand reply texts straight
 * to the parser.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routines.h"
#include "engine/net/http_client.h"
#include "engine/settings/settings.h"
#include "framework/config/common_config.h"
#include "framework/base/current_bundle_version.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "tests/support/https_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using test_support::CannedReply;
using WQ::CommonConfig;

// The segment before /prefix is the project id, so this path matches configs built with "dressup",
// as Make does.
constexpr const char* kPath = "/api/korin/game/config/v1/dressup/prefix";

// Both arguments are pasted in as raw JSON, so the caller picks the type: "200" gives the number
// 200, while "\"503\"" gives a text.
std::string Reply(const std::string& code, const std::string& data) {
    return "{\"code\":" + code + ",\"data\":" + data + "}";
}

class CommonConfigTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order of this list. The
    // certificates need the directory, the server needs the certificates, and the queue must exist
    // before the client whose callback posts to it; on destruction the client goes before the
    // queue.
    CommonConfigTest()
        : certificates(test_support::MakeTestCertificates(dir.Path())),
          server(certificates),
          http(engine::HttpClientOptions{certificates.caFile.string()},
               [this](std::function<void()> task) { queue.Post(std::move(task)); }),
          routines(clock) {}

    void SetUp() override {
        WQ::EventCenter::Clear();
        // Keys in the replies below start with this version, so changing it means changing every
        // "152" in the test data.
        CurrentBundleVersion::version = "152";
        WQ::EventCenter::AddListener(WQ::CommonConfigEvent::ConfigComplete,
                                     WQ::Callback<>::Make(this, 0, [this] { ++completes; }));
    }
    void TearDown() override { WQ::EventCenter::Clear(); }

    // The returned config holds on to the fixture's client and routines, so it must not outlive
    // the test body. The short timeout lets two failed tries fit well inside PumpUntil's limit.
    std::unique_ptr<CommonConfig> Make(std::string baseAddress) {
        CommonConfig::Settings settings{std::move(baseAddress), "dressup", "ABTest", "NaturalConfig", "BuyerConfig",
                                        "SwitchInter"};
        auto config = std::make_unique<CommonConfig>(settings, http, routines);
        config->defaultTimeout = 0.5;
        return config;
    }

    // Runs posted results (network replies) without moving game time, until done or 4 s.
    template <class Done>
    bool PumpUntil(Done done) {
        // The limit uses the steady clock because the fixture's own clock stands still here. It
        // turns a reply that does not come into a failed assertion instead of a hang.
        const auto end = std::chrono::steady_clock::now() + 4s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            queue.Drain();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Advances game time in 1/60 s frames.
    void AdvanceGame(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just
        // under a whole number loses none: 5.1 s gives 306 frames and 4.9 s gives 294. The queue
        // is not drained here, so no network result is handled while game time moves.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            clock.BeginFrame();
            routines.Update();
        }
    }

    test_support::TempDir dir;
    test_support::TestCertificates certificates;
    test_support::HttpsTestServer server;
    engine::MainThreadQueue queue;
    engine::HttpClient http;
    engine::Clock clock{engine::ClockMode::Fixed};
    engine::Routines routines;
    int completes = 0;
};

// Six entries go in and four stay: the three "152_" keys and the bare "152". "1520_ABTest" begins
// with the same digits but belongs to another version, so the AB test getter stays empty. Values
// are split at commas, and "1,,5" keeps its empty middle part.
TEST_F(CommonConfigTest, KeepsThisVersionsKeysWithTheirValuesAsSent) {
    server.SetReply(kPath, CannedReply::Text(200, Reply("200", R"([
        {"configKey":"152_NaturalConfig","configValue":"1,60,60"},
        {"configKey":"151_NaturalConfig","configValue":"0"},
        {"configKey":"152_SwitchInter","configValue":"1,,5"},
        {"configKey":"152_BuyerConfig","configValue":"say \"hi\\n\",2"},
        {"configKey":"152","configValue":"whole"},
        {"configKey":"1520_ABTest","configValue":"x"}])")));
    auto config = Make(server.BaseUrl());
    config->Start();
    ASSERT_TRUE(PumpUntil([&] { return config->isSucceed; }));
    EXPECT_EQ(config->url, server.BaseUrl() + kPath);

    EXPECT_EQ(config->GetNaturalConfig(), (CommonConfig::Values{"1", "60", "60"}));
    EXPECT_EQ(config->GetSwitchInter(), (CommonConfig::Values{"1", "", "5"}));
    // The JSON escapes decode to a quote, hi, a backslash, the letter n and a quote. The backslash
    // and n must remain two characters and not turn into a line break.
    EXPECT_EQ(config->GetBuyerConfig(), (CommonConfig::Values{"say \"hi\\n\"", "2"}));
    EXPECT_EQ(config->GetABTestConfig(), std::nullopt);
    ASSERT_TRUE(config->GetCommonConfigDatas().has_value());
    EXPECT_EQ(config->GetCommonConfigDatas()->size(), 4u);
    EXPECT_EQ(config->GetCommonConfigDatas()->count("152"), 1u);
    EXPECT_EQ(completes, 1);

    AdvanceGame(6); // the watchdog finds the list parsed and stays quiet
    EXPECT_EQ(completes, 1);
    ASSERT_EQ(server.RequestCount(), 1);
    const auto request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
}

// The HTTP status is 200 and the failing code sits in the body, as text rather than a number. It
// is logged, yet the data beside it is used and completion is announced as usual.
TEST_F(CommonConfigTest, AReplyWhoseCodeIsNot200IsLoggedAndStillParsed) {
    server.SetReply(kPath, CannedReply::Text(200, Reply("\"503\"", R"([{"configKey":"152_SwitchInter","configValue":"0"}])")));
    engine::LogCapture log;
    auto config = Make(server.BaseUrl());
    config->Start();
    ASSERT_TRUE(PumpUntil([&] { return config->isSucceed; }));
    EXPECT_TRUE(log.Contains("配置获取失败，错误码：503"));
    EXPECT_EQ(config->GetSwitchInter(), (CommonConfig::Values{"0"}));
    EXPECT_EQ(completes, 1);
}

TEST_F(CommonConfigTest, FailedRequestsAreTriedTwiceAtMostThenTheWatchdogReports) {
    server.SetReply(kPath, CannedReply::Text(503, "busy"));
    engine::LogCapture log;
    auto config = Make(server.BaseUrl());
    config->Start();
    ASSERT_TRUE(PumpUntil([&] { return log.Count("请求配置失败，responseCode:503") == 2; }));
    // Waits in real time and drains once more, so that a third try would have a chance to show up
    // in the request count.
    std::this_thread::sleep_for(100ms);
    queue.Drain();
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_FALSE(config->isSucceed);
    EXPECT_FALSE(config->GetNaturalConfig().has_value());

    // Pumping moved no game time, so the watchdog is still at zero here. 4.9 s is 294 frames and
    // stays below its 5 s; the next 0.2 s adds 12 frames and passes it. The further 10 s show that
    // it reports once and sends nothing.
    AdvanceGame(4.9);
    EXPECT_EQ(completes, 0);
    AdvanceGame(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains("请求没有回来"));
    AdvanceGame(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST_F(CommonConfigTest, AServerThatNeverAnswersTimesOutTwice) {
    server.SetNeverAnswer(true);
    engine::LogCapture log;
    auto config = Make(server.BaseUrl());
    // Both tries must run out in real time before PumpUntil gives up after 4 s. A request that
    // times out is logged with response code 0, since no HTTP status arrived.
    config->defaultTimeout = 0.3;
    config->Start();
    ASSERT_TRUE(PumpUntil([&] { return log.Count("请求配置失败，responseCode:0") == 2; }));
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_FALSE(config->isSucceed);
    AdvanceGame(5.1);
    EXPECT_EQ(completes, 1);
}

TEST_F(CommonConfigTest, AServerThatIsDownLeavesTheDefaults) {
    // The address is read while the server is still up; after Stop it names a port where nobody
    // answers. A refused connection ends with the same code 0 and the same two tries as a timeout.
    const std::string address = server.BaseUrl();
    server.Stop();
    engine::LogCapture log;
    auto config = Make(address);
    config->Start();
    ASSERT_TRUE(PumpUntil([&] { return log.Count("请求配置失败，responseCode:0") == 2; }));
    EXPECT_FALSE(config->GetCommonConfigDatas().has_value());
    AdvanceGame(5.1);
    EXPECT_EQ(completes, 1);
}

// The watchdog does not cancel the request. A late reply is still parsed and announces completion
// again, so listeners of ConfigComplete have to cope with being called twice. An empty list counts
// as success.
TEST_F(CommonConfigTest, AReplyAfterTheWatchdogBroadcastsASecondTime) {
    server.SetReply(kPath, CannedReply::Text(200, Reply("200", "[]")));
    auto config = Make(server.BaseUrl());
    config->Start();
    AdvanceGame(5.1); // before the reply has been handled on the main thread
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(PumpUntil([&] { return config->isSucceed; }));
    EXPECT_EQ(completes, 2);
}

TEST_F(CommonConfigTest, WithoutAnAddressNoRequestIsSent) {
    auto config = Make("");
    config->Start();
    // The second Start must not set up a second watchdog: the count at the end is 1, not 2.
    config->Start();
    std::this_thread::sleep_for(50ms);
    queue.Drain();
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(config->url, "");
    EXPECT_FALSE(config->GetSwitchInter().has_value());
    AdvanceGame(5.1);
    EXPECT_EQ(completes, 1);
}

// The project id is percent-encoded as a single path segment: "/" becomes %2F, "?" %3F, "=" %3D
// and "#" %23, while dots stay. The slash at the end of the base address does not lead to a double
// slash.
TEST_F(CommonConfigTest, AProjectIdCannotChangeThePath) {
    auto config = std::make_unique<CommonConfig>(
        CommonConfig::Settings{server.BaseUrl() + "/", "../x?y=1#z", "A", "N", "B", "S"}, http, routines);
    config->Start();
    // Waits on the server's side, so the queue needs no draining: what matters is the request
    // sent, not its reply.
    ASSERT_TRUE(server.WaitForRequests(1, 3s));
    EXPECT_EQ(server.Requests().front().target, "/api/korin/game/config/v1/..%2Fx%3Fy%3D1%23z/prefix");
}

TEST_F(CommonConfigTest, SettingsNameTheAddressAndKeys) {
    engine::Settings settings;
    ASSERT_TRUE(engine::Settings::Load(settings, DRESSUP_RESOURCE_DIR));
    const CommonConfig::Settings defaults = CommonConfig::Settings::From(settings);
    EXPECT_EQ(defaults.baseAddress, ""); // no service by default: the built-in pacing values hold
    EXPECT_FALSE(defaults.projectId.empty());
    EXPECT_FALSE(defaults.NaturalKey.empty());
    // From has to be called again after these changes, because defaults was filled earlier. The
    // project id is set to match kPath, and the reply's key is put together from the configured
    // switch name.
    ASSERT_TRUE(settings.Set("remoteConfig.baseAddress", server.BaseUrl()));
    ASSERT_TRUE(settings.Set("remoteConfig.projectId", "dressup"));
    server.SetReply(kPath, CannedReply::Text(200, Reply("200", R"([{"configKey":"152_)" +
                                                                   defaults.SwitchInter + R"(","configValue":"0"}])")));
    CommonConfig config(CommonConfig::Settings::From(settings), http, routines);
    // On a carrier network the config logs a question but does not wait for an answer; the request
    // goes out and succeeds.
    config.SetReachabilitySource([] { return CommonConfig::Reachability::Carrier; });
    engine::LogCapture log;
    config.Start();
    ASSERT_TRUE(PumpUntil([&] { return config.isSucceed; }));
    EXPECT_EQ(config.GetSwitchInter(), (CommonConfig::Values{"0"}));
    EXPECT_TRUE(log.Contains("当前使用的是移动网络，是否继续更新？"));
}

// One reply text and what the parser must make of it. A null logged makes no claim about the log.
struct ParseCase {
    const char* name;
    std::string reply;
    bool succeeded;
    int entries; // -1: no map
    const char* logged;
};

// Found by GoogleTest through argument lookup, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseCases : public CommonConfigTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseCases, Reply) {
    const ParseCase& c = GetParam();
    // Start is not called, so neither a request nor a watchdog can add to completes; the count
    // comes from the parser alone.
    auto config = Make("");
    engine::LogCapture log;
    config->AnalysisCommonConfig(c.reply);
    EXPECT_EQ(config->isSucceed, c.succeeded);
    EXPECT_EQ(completes, c.succeeded ? 1 : 0);
    const auto& map = config->GetCommonConfigDatas();
    EXPECT_EQ(map ? static_cast<int>(map->size()) : -1, c.entries);
    if (c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

const char* kBadFormat = "配置解析失败，请检查配置格式";

// Success means that the reply was an object with data, not that its entries were good. A bad
// entry ends the loop and keeps what came before it: with K, K, L the second K stops the parse, L
// is not reached and one entry remains. Data that is not a list leaves no map at all (-1), while a
// list without matching keys leaves an empty one (0).
INSTANTIATE_TEST_SUITE_P(
    CommonConfig, ParseCases,
    ::testing::Values(
        ParseCase{"DuplicateKeyKeepsTheFirst",
                  Reply("200", R"([{"configKey":"152_K","configValue":"1"},{"configKey":"152_K","configValue":"2"},
                                 {"configKey":"152_L","configValue":"3"}])"),
                  true, 1, kBadFormat},
        ParseCase{"EntryWithoutValueStopsThere",
                  Reply("200", R"([{"configKey":"152_K","configValue":"1"},{"configKey":"152_L"}])"), true, 1,
                  kBadFormat},
        ParseCase{"EntryThatIsNotAnObject", Reply("200", R"([{"configKey":"152_K","configValue":"1"},7])"), true, 1,
                  kBadFormat},
        ParseCase{"NumbersAreNotTexts", Reply("200", R"([{"configKey":"152_K","configValue":1}])"), true, 0,
                  kBadFormat},
        ParseCase{"DataThatIsNotAList", Reply("200", R"({"configKey":"152_K"})"), true, -1, kBadFormat},
        ParseCase{"NoVersionKeys", Reply("200", R"([{"configKey":"151_K","configValue":"1"}])"), true, 0, nullptr},
        ParseCase{"EmptyText", "", false, -1, "the reply is not an object"},
        ParseCase{"NotJson", "<html>busy</html>", false, -1, "the reply is not an object"},
        ParseCase{"NoData", R"({"code":200})", false, -1, "the reply is not an object"},
        ParseCase{"AList", "[1,2]", false, -1, "the reply is not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
