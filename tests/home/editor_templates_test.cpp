// The editor's templates hold every node its code and its scripts reach by path.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/template_library.h"
#include "framework/tables/common_data.h"
#include "home/color_widgets.h"
#include "home/dress_circle_panel.h"
#include "tests/support/any_sprites.h"

namespace {

// Loads the real template files, so a node that is renamed or moved in one of them fails here with
// its path, before any screen tries to use it.
TEST(EditorTemplates, EveryNamedNodeIsThere) {
    test_support::AnySprites sprites;
    // The sprite source answers for any name, so the test depends on the node structure and not on
    // which images are present.
    engine::TemplateLibrary templates{std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, nullptr};
    // The colour bar, the colour editor and the celebration are keys of the editor's template.
    ColorWidgets::Register(templates);
    // Both registrations have to precede the first Instantiate, since the dress-up template refers
    // to these keys.
    DressCirclePanel::RegisterTemplateKey(templates);
    for (auto [id, text] : {std::pair{10043, "Yes"}, std::pair{10044, "No"}}) // the colour editor's buttons
        WQ::CommonData::Instance().LanguageData[id].text = text;
    // Paths start below the template's root. A deep path vouches for its parents too:
    // "UI/List/Hor/Reset" also needs "UI/List/Hor".
    struct Case {
        const char* file;
        std::vector<const char*> paths;
    };
    const Case cases[] = {
        {"Panel/DressPanel",
         {"BG", "Player", "Player/PlayerBg", "Player/Center", "Player/Rug", "Player/Feet", "Circle", "UI/List",
          "UI/List/Scroll View/Viewport/Content", "UI/List/Scroll View/Scrollbar Vertical", "UI/List/ItemGroup",
          "UI/List/Hor/Reset", "UI/List/Hor/Color", "UI/List/SetButton", "UI/List/Flex/Flex2", "UI/Close", "UI/Save",
          "UI/ColorPanel/Text", "UI/ColorPanel/Color/Viewport/Content", "UI/TestAnim", "dressFx", "fx_star", "YellowMask",
          "CustomColorPanel/BG/ColorR/Value", "CustomColorPanel/BG/ColorG/Value", "CustomColorPanel/BG/ColorB/Value",
          "CustomColorPanel/BG/Grid", "CustomColorPanel/BG/Role", "CustomColorPanel/BG/ColorTransform/Image",
          "CustomColorPanel/BG/YesButton", "CustomColorPanel/BG/NoButton"}},
        {"Prefabs/DressVerticalGroupItem", {"Viewport/Content", "Scrollbar Vertical/Sliding Area/Handle"}},
        {"prefabs/DressItem",
         {"show", "animIcon", "SelectBG/check", "animSelectBG", "color", "ads", "gold", "new", "screenNew", "animNewIcon",
          "animAdsIcon", "animHasIcon", "animTips/Text", "screenAnimTips"}},
        {"prefabs/DressSelectItem", {"Select", "show", "animNoSelect/idle", "animNoSelect/jump", "animSelected/icon", "new", "ads"}},
        {"prefabs/HairColorItem", {"color", "selected"}},
        {"prefabs/ColorItem", {"color", "selected", "isunlock"}},
        {"prefabs/RoleAnimationItem", {"animIcon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<engine::Node> root = templates.Instantiate(c.file);
        // Without a root there is nothing to search, so this stops the test. The path checks go on
        // after a failure, so a single run names every missing node of a template.
        ASSERT_NE(root, nullptr);
        for (const char* path : c.paths) EXPECT_NE(root->TryFind(path), nullptr) << path;
    }
    // There is no fixture to clean up after this test, so the button texts are dropped by hand to
    // keep them out of later tests.
    WQ::CommonData::SetInstance(nullptr);
}

} // namespace
