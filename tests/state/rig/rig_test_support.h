#pragma once
// A small rig world for tests: skeletons from tests/state/rig/fixtures/<group>.json through the
// registered lookup (counted), a main loop whose routine host runs the clash checks, and a
// catalogue with the fixture items, clash rules and poses.
//
// Fixture items (id: category, slots):
//   110001 Dress: dress_body and the four dress arm slots    70001 Waistcoat: the dress arm slots
//   80001 Coat: coat_body                                    150001 HeadDress: hat
//   20001 FrontHair: bangs and hair (list: bangs only)       130001 / 130002 Shoes: shoe (red / blue)
//   10002 Body: body                                         990001 (not in the table): eye
//   190001 face (not in the table): eye
// Clash rules: "coat_body" (equipped "dress_body", unload the dress arms); "hat" (equipped "null",
// unload "bangs").
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/main_loop.h"
#include "engine/ui/node.h"
#include "state/rig/spine_item.h"
#include "tests/support/fake_dates.h"
#include "tests/support/fake_preferences.h"

class RigTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The attachment name shown in the character's slot; "" for an empty or missing slot.
    static std::string Shown(SpineItem& character, std::string_view slot);
    // Every slot's attachment and tint, in slot order: what a player sees of the character.
    static std::string Look(SpineItem& character);
    void Frames(int count) { m_loop.RunFrames(count); }

    engine::MainLoop m_loop;
    std::unique_ptr<engine::Node> m_root;
    std::map<std::string, int, std::less<>> m_loads; // lookups per group
    test_support::FakePreferences m_preferences;
    test_support::FakeDates m_dates;
};
