// What `dump` tells of a node in the real game, headless: anchored position, an image's material
// and its floats, interactable and toggle flags, and a character's track 0 with its worn ids and
// colours, read back from the written file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_root.h"
#include "headless_game.h"
#include "state/rig/spine_item.h"
#include "temp_folder.h"

namespace {

// The dumped node under CanvasRoot/Canvas/DumpTest by name.
const nlohmann::json* Child(const nlohmann::json& node, std::string_view name) {
    for (const auto& child : node["children"])
        if (child["name"] == name) return &child;
    return nullptr;
}

nlohmann::json DumpTestNode(GameHost& host, const TempFolder& folder) {
    Run(host, "frames 1\ndump dump.json\n");
    std::ifstream in(folder / "data/dump.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    const nlohmann::json* canvas = Child(state["nodes"], "Canvas");
    const nlohmann::json* node = canvas ? Child(*canvas, "DumpTest") : nullptr;
    return node ? *node : nlohmann::json();
}

TEST(DumpDetailsE2E, MaterialsControlsAndCharactersAreReadBack) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "data");
    std::unique_ptr<GameHost> host = HeadlessGame{}.Start(folder.Path());
    ASSERT_NE(host, nullptr);
    engine::Node* screen = host->Ui().GetCanvas(engine::CanvasLayer::Canvas).CreateChild("DumpTest");

    engine::Node* play = screen->CreateChild("Play");
    play->SetAnchoredPosition({12, -34});
    play->AddComponent<engine::Image>()->SetMaterial("BtnGrayMat");
    play->AddComponent<engine::Button>()->SetInteractable(false);
    screen->CreateChild("Card")->AddComponent<engine::Toggle>()->SetIsOn(true);
    auto role = std::make_unique<SpineItem>("10001", screen, true);
    role->WearOn("130001");
    role->SetHairColorID("FF8800");

    nlohmann::json node = DumpTestNode(*host, folder);
    ASSERT_FALSE(node.is_null());
    const nlohmann::json& dumpedPlay = *Child(node, "Play");
    EXPECT_EQ(dumpedPlay["anchoredPosition"], nlohmann::json::array({12.0, -34.0}));
    EXPECT_EQ(dumpedPlay["interactable"], false);
    EXPECT_EQ(dumpedPlay["image"]["material"]["name"], "BtnGrayMat");
    EXPECT_EQ(dumpedPlay["image"]["material"]["floats"]["_GrayScale_Fade_1"], 1.0);
    EXPECT_EQ(dumpedPlay["image"]["grey"], 1.0);
    EXPECT_EQ((*Child(node, "Card"))["isOn"], true);
    const nlohmann::json& rig = (*Child(node, "Role"))["rig"];
    EXPECT_EQ(rig["animation"], "Idle");
    EXPECT_EQ(rig["loop"], true);
    EXPECT_EQ(rig["worn"], nlohmann::json::array({130001}));
    EXPECT_EQ(rig["hairColor"], "FF8800");
    EXPECT_TRUE(rig["bodyColor"].is_null());

    // The material turned down, the button enabled, a one-shot on track 0: the next dump follows.
    play->GetComponent<engine::Image>()->MaterialInstance().SetFloat("_GrayScale_Fade_1", 0);
    play->GetComponent<engine::Button>()->SetInteractable(true);
    role->_SkeletonGraphic()->GetAnimationState().SetAnimation(0, "Idle", engine::Repeat::Once);
    node = DumpTestNode(*host, folder);
    EXPECT_EQ((*Child(node, "Play"))["image"]["material"]["floats"]["_GrayScale_Fade_1"], 0.0);
    EXPECT_EQ((*Child(node, "Play"))["interactable"], true);
    EXPECT_EQ((*Child(node, "Role"))["rig"]["loop"], false);

    // A character gone leaves a plain skeleton node without worn ids.
    role.reset();
    node = DumpTestNode(*host, folder);
    EXPECT_FALSE((*Child(node, "Role"))["rig"].contains("worn"));
    screen->Destroy();
}

} // namespace
