#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "framework/i_panel_gateway.h"
#include "framework_fixture.h"

namespace {

using framework_test::FrameworkTest;
using WQ::Tools;

TEST_F(FrameworkTest, TextLookupById) {
    WQ::CommonData::Instance().LanguageData[10100].text = "{0} days";
    WQ::CommonData::Instance().LanguageData[10101].text = "Hello";
    EXPECT_EQ(Tools::GetLanguage(0), "");
    EXPECT_EQ(Tools::GetLanguage(10101), "Hello");
    EXPECT_EQ(Tools::FormatGetLanguage(10100, 3), "3 days");
    EXPECT_EQ(Tools::FormatGetLanguage(10101, 3), "Hello");
    try {
        Tools::GetLanguage(10999);
        ADD_FAILURE() << "a missing id must be an error";
    } catch (const WQ::LanguageTextError& error) {
        EXPECT_EQ(error.Id(), 10999);
        EXPECT_STREQ(error.what(), "text id 10999 is missing from the language table");
    }
}

TEST_F(FrameworkTest, OnlyIdsAreWholeSecondsAndNeverRepeat) {
    dates.utcSeconds = 59.9;
    EXPECT_EQ(Tools::GetOnlyID(), 59);
    EXPECT_EQ(Tools::GetOnlyID(), 60); // same second: the last id + 1
    EXPECT_EQ(Tools::GetOnlyID(), 61);
    dates.utcSeconds = 100.2;
    EXPECT_EQ(Tools::GetOnlyID(), 100);
    dates.utcSeconds = 50; // the clock went back
    EXPECT_EQ(Tools::GetOnlyID(), 101);
}

TEST_F(FrameworkTest, ToastsGoToThePanelControllerUnlessEmpty) {
    struct Panels final : WQ::IPanelGateway {
        std::vector<std::string> toasts;
        void CloseMainPanel() override {}
        void ShowTextToast(std::string_view content) override { toasts.emplace_back(content); }
    } panels;
    WQ::PanelGateway::Set(&panels);
    Tools::ShowToast("");
    Tools::ShowToast("Saved");
    WQ::PanelGateway::Set(nullptr);
    EXPECT_EQ(panels.toasts, (std::vector<std::string>{"Saved"}));
    EXPECT_NO_THROW(Tools::ShowToast("nobody listens"));
}

TEST_F(FrameworkTest, PackagedTextsAndJoins) {
    const auto path = std::filesystem::temp_directory_path() / "framework_tools_text.txt";
    std::ofstream(path) << "line one\nline two";
    EXPECT_EQ(Tools::GetTextForStreamingAssets(path.string()), "line one\nline two");
    std::filesystem::remove(path);
    engine::LogCapture log;
    EXPECT_EQ(Tools::GetTextForStreamingAssets(path.string()), "");
    EXPECT_TRUE(log.Contains("error : " + path.string()));

    EXPECT_EQ(Tools::ListToString(std::vector<int>{1, 2, 3}), "1,2,3");
    EXPECT_EQ(Tools::ListToString(std::vector<std::string>{"a", "", "b"}), "a,,b");
    EXPECT_EQ(Tools::ListToString(std::vector<int>{}), "");
}

} // namespace
