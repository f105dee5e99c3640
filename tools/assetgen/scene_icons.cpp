// The scene palette's icons and tab icons, and the contact sheet of the scene art.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/scene_art.h"
#include "tools/assetgen/scene_backgrounds.h"
#include "tools/assetgen/scene_props.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

// Side of the square palette icons; PropIcon, BackgroundIcon and ChatIcon take their margins from
// it, so a prop gets 150 - 16 = 134 units each way.
constexpr int kIconSize = 150;
constexpr int kTabSize = 120;

// Table/roomfilepath: the icon group and the tab icon's base name of categories 1 to 21.
struct SceneCategory {
    // The group name handed to WriteThumbGroup for this category's icons.
    const char* path;
    // TabIcon appends "_on" or "_off" to this, giving room_classroom_on and room_classroom_off.
    const char* picName;
    int tabProp; // the prop (n) whose drawing marks the tab; 0 for the bubbles and words
};
// Position is the key: category c is entry c - 1. TabIcon and WriteSceneIcons both index it that
// way up to 21, so rows cannot be reordered or dropped without changing those loops.
const SceneCategory kCategories[] = {
    {"RoomClassroom", "room_classroom", 2},         {"RoomChristmas", "room_christmas", 1},
    {"RoomSwimmingPool", "room_swimmingpool", 1},   {"RoomPitch", "room_pitch", 3},
    {"RoomBasketballHall", "room_basketballhall", 2}, {"RoomFootball", "room_football", 2},
    {"RoomChemical", "room_chemical", 1},           {"RoomShop", "room_shop", 3},
    {"RoomLibrary", "room_library", 1},             {"RoomMusic", "room_music", 2},
    {"RoomDormitory", "room_dormitory", 1},         {"RoomInfirmary", "room_infirmary", 2},
    {"RoomOffice", "room_office", 1},               {"RoomCorridor", "room_corridor", 1},
    {"RoomStudio", "room_studio", 1},               {"RoomSchoolbus", "room_schoolbus", 2},
    {"RoomSquare", "room_square", 1},               {"RoomRoof", "room_roof", 3},
    {"RoomStage", "room_stage", 2},                 {"RoomChat", "room_chat", 0},
    {"RoomWord", "room_word", 0},
};

// Draws something w x h fitted into the square box (x, y, size), centred, never enlarged past 1.
void Fitted(cairo_t* cr, double x, double y, double size, double w, double h, const std::function<void(cairo_t*)>& draw) {
    // The tighter side decides. A 300 x 220 desk in a box of 134 gets min(0.447, 0.609, 1) =
    // 0.447, so it fills the width and is about 98 high, with 18 left above and below. Neither w
    // nor h may be zero.
    const double scale = std::min({size / w, size / h, 1.0});
    cairo_save(cr);
    // The move comes before the scaling, so these offsets are in the caller's units and not in
    // shrunken ones.
    cairo_translate(cr, x + (size - w * scale) / 2, y + (size - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_restore(cr);
}

void PropDrawing(cairo_t* cr, const PropArt& prop) {
    // The shadow goes first so that the prop covers the part of it lying behind.
    FloorShadow(cr, prop.width, prop.height);
    prop.draw(cr, prop.width, prop.height);
}

SpriteDef PropIcon(int id, const PropArt& prop) {
    // The outer lambda is kept in the SpriteDef and holds its own copy of the prop. The inner one
    // may capture by reference because Fitted calls it before returning.
    return {std::to_string(id), kIconSize, kIconSize, {}, [prop](cairo_t* cr) {
                Fitted(cr, 8, 8, kIconSize - 16, prop.width, prop.height, [&](cairo_t* c) { PropDrawing(c, prop); });
            }};
}

// A background's icon: its middle, scaled to cover a rounded square.
SpriteDef BackgroundIcon(const BackgroundArt& bg) {
    return {std::to_string(bg.id), kIconSize, kIconSize, {}, [bg](cairo_t* cr) {
                RoundedRect(cr, 4, 4, kIconSize - 8, kIconSize - 8, 22);
                cairo_clip(cr);
                // Only the height sets the scale, so the picture fills the square from top to
                // bottom; whatever width is left over gets cut by the clip.
                const double scale = (kIconSize - 8.0) / kBackgroundHeight;
                // Half of the surplus width is moved off to the left, which leaves the middle of
                // the background in the square.
                cairo_translate(cr, 4 - (kBackgroundWidth * scale - (kIconSize - 8)) / 2, 4);
                cairo_scale(cr, scale, scale);
                bg.draw(cr, kBackgroundWidth, kBackgroundHeight);
            }};
}

// Bubbles and words sit on a soft disc so their light art shows on a white cell; words in pink.
SpriteDef ChatIcon(int id, int n, bool word) {
    return {std::to_string(id), kIconSize, kIconSize, {}, [n, word](cairo_t* cr) {
                FillCircle(cr, kIconSize / 2.0, kIconSize / 2.0, kIconSize / 2.0 - 6, Hex(0xefe6fa));
                if (word)
                    Fitted(cr, 10, 10, kIconSize - 20, kWordWidth, kWordHeight,
                           [n](cairo_t* c) { WordArt(c, kWordWidth, kWordHeight, n, Hex(0xff9ec4), Hex(0xe5719f)); });
                else
                    Fitted(cr, 14, 14, kIconSize - 28, kBubbleWidth, kBubbleHeight,
                           [n](cairo_t* c) { SpeechBubble(c, kBubbleWidth, kBubbleHeight, n); });
            }};
}

// A tab icon: the category's mark on a disc, pink while the tab is on, cream and faded while off.
SpriteDef TabIcon(int category, bool on) {
    // Expects a category from 1 to 21; 0 would read before the table.
    const SceneCategory& c = kCategories[category - 1];
    std::function<void(cairo_t*)> mark;
    if (c.tabProp > 0) {
        const std::vector<PropArt>& props = SceneProps();
        // Relies on SceneProps() being sorted by category: the props of one category lie together,
        // so stepping tabProp - 1 on from the first reaches prop n. For category 1, tabProp 2
        // gives the globe. The category needs at least tabProp props, since nothing checks the
        // step.
        const auto first = std::find_if(props.begin(), props.end(), [&](const PropArt& p) { return p.category == category; });
        const PropArt prop = *(first + (c.tabProp - 1));
        mark = [prop](cairo_t* cr) { Fitted(cr, 22, 20, kTabSize - 44, prop.width, prop.height, [&](cairo_t* k) { PropDrawing(k, prop); }); };
    } else if (category == 20) {
        mark = [](cairo_t* cr) {
            Fitted(cr, 20, 24, kTabSize - 40, kBubbleWidth, kBubbleHeight, [](cairo_t* k) { SpeechBubble(k, kBubbleWidth, kBubbleHeight, 1); });
        };
    } else {
        mark = [](cairo_t* cr) { DrawCenteredText(cr, "Aa", kTabSize / 2.0, kTabSize / 2.0, 44, Hex(0xe5719f)); };
    }
    return {std::string(c.picName) + (on ? "_on" : "_off"), kTabSize, kTabSize, {}, [mark, on](cairo_t* cr) {
                const double r = kTabSize / 2.0 - 4;
                Ellipse(cr, kTabSize / 2.0, kTabSize / 2.0, r, r, on ? Hex(0xffb3d0) : Hex(0xfff6ee), on ? Hex(0xe5719f) : Hex(0xe8d8cc), 5);
                if (on) {
                    mark(cr);
                    return;
                }
                // The mark is drawn whole into a group and then faded once. Fading its shapes one
                // by one would let the hidden parts of overlapping shapes show through.
                cairo_push_group(cr);
                mark(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, 0.6);
            }};
}

// Hands back two things the caller must release, the context as result and the surface through the
// reference; SaveSheet does both.
cairo_t* NewSheet(cairo_surface_t*& surface, int width, int height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    SetColor(cr, Hex(0xf4f0f8));
    cairo_paint(cr);
    return cr;
}

void SaveSheet(cairo_t* cr, cairo_surface_t* surface, const std::filesystem::path& path) {
    // The context goes first, ending the drawing; the surface has its own reference count and
    // stays valid until it has been written.
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Contact sheets for looking at the art: the backgrounds four to a row, and the props in pages of
// 40, each standing on a strip of floor, named under it.
void WriteSheets(const std::filesystem::path& folder) {
    const std::vector<BackgroundArt>& bgs = SceneBackgrounds();
    cairo_surface_t* surface = nullptr;
    // Adding 3 before dividing rounds up to full rows: 9 backgrounds give 12 / 4 = 3 rows, a sheet
    // 900 high.
    cairo_t* cr = NewSheet(surface, 2400, static_cast<int>((bgs.size() + 3) / 4) * 300);
    for (size_t i = 0; i < bgs.size(); ++i) {
        // Whole-number division picks the row, so background 5 lands at column 1, row 1, or (600,
        // 300). A width of 580 leaves 10 on both sides of the cell.
        const double x = (i % 4) * 600, y = (i / 4) * 300, scale = 580.0 / kBackgroundWidth;
        cairo_save(cr);
        cairo_translate(cr, x + 10, y + 10);
        cairo_scale(cr, scale, scale);
        // Without the clip, art reaching past the background's edge would run into the
        // neighbouring cell.
        cairo_rectangle(cr, 0, 0, kBackgroundWidth, kBackgroundHeight);
        cairo_clip(cr);
        bgs[i].draw(cr, kBackgroundWidth, kBackgroundHeight);
        cairo_restore(cr);
        DrawCenteredText(cr, std::to_string(bgs[i].id) + " " + bgs[i].what, x + 300, y + 285, 20, kSceneInk);
    }
    SaveSheet(cr, surface, folder / "sheet_scene_backgrounds.png");
    // Each place's first background with its props standing across the floor at their own size.
    const std::vector<PropArt>& all = SceneProps();
    cr = NewSheet(surface, 2400, 5 * 300);
    int shown = 0;
    for (const BackgroundArt& bg : bgs) {
        // Keeps one background per category, the one whose id ends in the category number: 729007
        // for category 7.
        if (bg.id != 729000 + bg.category) continue;
        const double x = (shown % 4) * 600, y = (shown / 4) * 300, scale = 580.0 / kBackgroundWidth;
        ++shown;
        cairo_save(cr);
        cairo_translate(cr, x + 10, y + 10);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, kBackgroundWidth, kBackgroundHeight);
        cairo_clip(cr);
        bg.draw(cr, kBackgroundWidth, kBackgroundHeight);
        double left = 120;
        for (const PropArt& prop : all) {
            if (prop.category != bg.category) continue;
            cairo_save(cr);
            // Moves up by the prop's height so that props of different heights share one floor
            // line at 0.86 of the background.
            cairo_translate(cr, left, kBackgroundHeight * 0.86 - prop.height);
            PropDrawing(cr, prop);
            cairo_restore(cr);
            // Steps on by less than the width once a prop is wider than 100, so such props
            // overlap: a desk of 300 advances 260.
            left += prop.width * 0.8 + 20;
        }
        cairo_restore(cr);
    }
    SaveSheet(cr, surface, folder / "sheet_scene_rooms.png");
    const std::vector<PropArt>& props = SceneProps();
    const std::vector<int> ids = ScenePropIds();
    const int columns = 8, perPage = 40, cellW = 300, cellH = 260;
    for (size_t page = 0; page * perPage < props.size(); ++page) {
        cr = NewSheet(surface, columns * cellW, perPage / columns * cellH);
        for (size_t i = page * perPage; i < std::min(props.size(), (page + 1) * perPage); ++i) {
            // Works because 40 is a multiple of 8. Prop 43 is on the second page at column 3, row
            // 0, and the division cuts to a whole row before cellH multiplies it.
            const double x = (i % columns) * cellW, y = (i % perPage) / columns * cellH;
            FillRoundedRect(cr, x + 4, y + 170, cellW - 8, 50, 0, Hex(0xe8d8c8));
            cairo_save(cr);
            // Puts the foot of the shrunken prop at y + 200, inside the floor strip that runs from
            // 170 to 220.
            cairo_translate(cr, x + (cellW - props[i].width * 0.55) / 2, y + 200 - props[i].height * 0.55);
            cairo_scale(cr, 0.55, 0.55);
            PropDrawing(cr, props[i]);
            cairo_restore(cr);
            DrawCenteredText(cr, std::to_string(ids[i]) + " " + props[i].what, x + cellW / 2.0, y + 240, 18, kSceneInk);
        }
        SaveSheet(cr, surface, folder / ("sheet_scene_props_" + std::to_string(page + 1) + ".png"));
    }
}

} // namespace

bool WriteSceneIcons(const std::filesystem::path& out, const std::filesystem::path& preview) {
    std::vector<std::vector<SpriteDef>> groups(21);
    for (const BackgroundArt& bg : SceneBackgrounds()) groups[bg.category - 1].push_back(BackgroundIcon(bg));
    const std::vector<int> ids = ScenePropIds();
    // ids and SceneProps() run in step, so index i means the same prop in both. Props follow the
    // backgrounds in their group.
    for (size_t i = 0; i < ids.size(); ++i) groups[SceneProps()[i].category - 1].push_back(PropIcon(ids[i], SceneProps()[i]));
    for (int n = 1; n <= 6; ++n) {
        groups[19].push_back(ChatIcon(702000 + n, n, false));
        groups[20].push_back(ChatIcon(702100 + n, n, true));
    }
    bool ok = true;
    std::vector<SpriteDef> tabs;
    for (int category = 1; category <= 21; ++category) {
        // The call stands before "&& ok" so that a group which fails does not keep the later ones
        // from being written.
        ok = WriteThumbGroup(out, preview, kCategories[category - 1].path, groups[category - 1]) && ok;
        tabs.push_back(TabIcon(category, true));
        tabs.push_back(TabIcon(category, false));
    }
    ok = WriteThumbGroup(out, preview, "RoomSelectIcon", tabs) && ok;
    if (!preview.empty()) WriteSheets(preview);
    return ok;
}

} // namespace assetgen
