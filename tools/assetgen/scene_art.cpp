#include "tools/assetgen/scene_art.h"

#include <cmath>
#include <string>

#include "tools/assetgen/painter.h"

namespace assetgen {
namespace {

const Rgb kWhite = Hex(0xffffff);
const Rgb kInk = Hex(0x6b4a5e);

struct Palette {
    Rgb main, dark, accent;
};

// One soft palette per prop kind (1 to 19).
Palette KindPalette(int kind) {
    static const Palette palettes[] = {
        {Hex(0xffc4d6), Hex(0xe58aa8), Hex(0xfff0b3)}, {Hex(0xb8e6c4), Hex(0x6fbf86), Hex(0xff9aa8)},
        {Hex(0xa8dcff), Hex(0x5fa8e0), Hex(0xffffff)}, {Hex(0xc8eea0), Hex(0x86c05a), Hex(0xffffff)},
        {Hex(0xffd6a8), Hex(0xe0a060), Hex(0xffffff)}, {Hex(0xd8f0b0), Hex(0x90c060), Hex(0xffffff)},
        {Hex(0xd6c8ff), Hex(0x9a84e0), Hex(0xb8f0e0)}, {Hex(0xffe0a0), Hex(0xe0b050), Hex(0xff9ec4)},
        {Hex(0xe8cfb0), Hex(0xb08a64), Hex(0xa8d0ff)}, {Hex(0xffc8e8), Hex(0xd882b8), Hex(0xfff2a8)},
        {Hex(0xffd0dc), Hex(0xe08aa0), Hex(0xfff6e8)}, {Hex(0xd8f4f8), Hex(0x80c4d0), Hex(0xff9aa8)},
        {Hex(0xe6dccf), Hex(0xa89276), Hex(0x9ec8ff)}, {Hex(0xf4e2c8), Hex(0xc4a27a), Hex(0xb8e0c0)},
        {Hex(0xfff0a8), Hex(0xd8b850), Hex(0xff9ec4)}, {Hex(0xffe080), Hex(0xe0a830), Hex(0x8fcaff)},
        {Hex(0xc8e8d0), Hex(0x7ab890), Hex(0xffd0a0)}, {Hex(0xbfe0ff), Hex(0x7aa8d8), Hex(0xfff0c0)},
        {Hex(0xffb8c8), Hex(0xd87090), Hex(0xfff0a0)},
    };
    return palettes[(kind - 1) % 19];
}

void Outline(cairo_t* cr, Rgb dark) { StrokeRound(cr, 4, dark); }

void Bed(cairo_t* cr, const Palette& p, double w, double h) {
    FillRoundedRect(cr, 10, h * 0.15, w * 0.18, h * 0.75, 14, p.dark);            // headboard
    FillRoundedRect(cr, 10, h * 0.5, w - 20, h * 0.32, 16, Mix(p.dark, kWhite, 0.3)); // frame
    FillRoundedRect(cr, w * 0.14, h * 0.38, w * 0.8, h * 0.22, 18, kWhite);       // mattress
    FillRoundedRect(cr, w * 0.38, h * 0.34, w * 0.56, h * 0.3, 18, p.main);       // blanket
    RoundedRect(cr, w * 0.38, h * 0.34, w * 0.56, h * 0.3, 18);
    Outline(cr, p.dark);
    FillRoundedRect(cr, w * 0.17, h * 0.3, w * 0.18, h * 0.14, 12, p.accent);     // pillow
    FillRoundedRect(cr, 16, h * 0.82, 18, h * 0.15, 6, p.dark);
    FillRoundedRect(cr, w - 34, h * 0.82, 18, h * 0.15, 6, p.dark);
}

void Wardrobe(cairo_t* cr, const Palette& p, double w, double h) {
    FillRoundedRect(cr, 8, 8, w - 16, h - 24, 16, p.main);
    RoundedRect(cr, 8, 8, w - 16, h - 24, 16);
    Outline(cr, p.dark);
    cairo_move_to(cr, w / 2, 20);
    cairo_line_to(cr, w / 2, h - 30);
    StrokeRound(cr, 4, p.dark);
    FillCircle(cr, w / 2 - 14, h * 0.5, 6, p.accent);
    FillCircle(cr, w / 2 + 14, h * 0.5, 6, p.accent);
    FillRoundedRect(cr, 20, h - 18, 20, 14, 4, p.dark);
    FillRoundedRect(cr, w - 40, h - 18, 20, 14, 4, p.dark);
}

void Rug(cairo_t* cr, const Palette& p, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2 - 6, h / 2 - 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, p.main);
    cairo_fill(cr);
    for (int ring = 1; ring <= 2; ++ring) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, (w / 2 - 6) * (1 - ring * 0.28), (h / 2 - 6) * (1 - ring * 0.28));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        StrokeRound(cr, 5, ring == 1 ? p.accent : p.dark);
    }
}

void Lamp(cairo_t* cr, const Palette& p, double w, double h) {
    FillCircle(cr, w / 2, h * 0.3, w * 0.45, p.accent, 0.35);
    cairo_move_to(cr, w * 0.22, h * 0.4);
    cairo_line_to(cr, w * 0.32, h * 0.1);
    cairo_line_to(cr, w * 0.68, h * 0.1);
    cairo_line_to(cr, w * 0.78, h * 0.4);
    cairo_close_path(cr);
    SetColor(cr, p.main);
    cairo_fill_preserve(cr);
    Outline(cr, p.dark);
    FillRoundedRect(cr, w / 2 - 5, h * 0.4, 10, h * 0.48, 5, p.dark);
    FillRoundedRect(cr, w * 0.3, h * 0.86, w * 0.4, h * 0.1, 8, p.dark);
}

void Plant(cairo_t* cr, const Palette& p, double w, double h) {
    const Rgb leaf = Hex(0x8fd49a), leafDark = Hex(0x5aa86a);
    for (int i = 0; i < 5; ++i) {
        const double angle = -M_PI / 2 + (i - 2) * 0.5;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.6);
        cairo_rotate(cr, angle + M_PI / 2);
        cairo_scale(cr, w * 0.12, h * 0.3);
        cairo_arc(cr, 0, -1, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, i % 2 ? leaf : leafDark);
        cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.26, h * 0.6);
    cairo_line_to(cr, w * 0.74, h * 0.6);
    cairo_line_to(cr, w * 0.66, h * 0.96);
    cairo_line_to(cr, w * 0.34, h * 0.96);
    cairo_close_path(cr);
    SetColor(cr, p.main);
    cairo_fill_preserve(cr);
    Outline(cr, p.dark);
}

void Shelf(cairo_t* cr, const Palette& p, double w, double h) {
    FillRoundedRect(cr, 6, 6, w - 12, h - 12, 10, Mix(p.main, kWhite, 0.35));
    RoundedRect(cr, 6, 6, w - 12, h - 12, 10);
    Outline(cr, p.dark);
    for (int row = 1; row <= 2; ++row) {
        const double y = 6 + (h - 12) * row / 3.0;
        FillRoundedRect(cr, 8, y - 3, w - 16, 6, 3, p.dark);
        for (int b = 0; b < 5; ++b) {
            const double bh = (h - 12) / 3.0 * (0.55 + 0.08 * ((b * 7 + row) % 4));
            const Rgb c = b % 3 == 0 ? p.accent : (b % 3 == 1 ? p.main : Mix(p.dark, kWhite, 0.4));
            FillRoundedRect(cr, 18 + b * (w - 36) / 5.5, y - 3 - bh, (w - 36) / 7, bh, 3, c);
        }
    }
}

void Desk(cairo_t* cr, const Palette& p, double w, double h) {
    FillRoundedRect(cr, 6, h * 0.3, w - 12, h * 0.14, 8, p.main);
    RoundedRect(cr, 6, h * 0.3, w - 12, h * 0.14, 8);
    Outline(cr, p.dark);
    FillRoundedRect(cr, 20, h * 0.44, 16, h * 0.52, 6, p.dark);
    FillRoundedRect(cr, w - 36, h * 0.44, 16, h * 0.52, 6, p.dark);
    FillRoundedRect(cr, w * 0.55, h * 0.1, w * 0.28, h * 0.2, 8, p.accent);
}

void Ball(cairo_t* cr, const Palette& p, double w, double h) {
    const double r = std::min(w, h) / 2 - 6;
    FillCircle(cr, w / 2, h / 2, r, p.main);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    Outline(cr, p.dark);
    cairo_move_to(cr, w / 2 - r, h / 2);
    cairo_curve_to(cr, w / 2 - r / 2, h / 2 - r / 2, w / 2 + r / 2, h / 2 + r / 2, w / 2 + r, h / 2);
    StrokeRound(cr, 4, p.dark);
    FillCircle(cr, w / 2 - r * 0.4, h / 2 - r * 0.45, r * 0.22, kWhite, 0.6);
}

using Drawer = void (*)(cairo_t*, const Palette&, double, double);
struct Archetype {
    Drawer draw;
    int w, h;
};
const Archetype kArchetypes[] = {
    {Bed, 360, 220}, {Wardrobe, 220, 320}, {Rug, 340, 160}, {Lamp, 140, 260},
    {Plant, 160, 240}, {Shelf, 260, 260}, {Desk, 300, 200}, {Ball, 160, 160},
};

// The dormitory shows its own three; other kinds cycle through the set.
const Archetype& ArchetypeOf(int kind, int n) {
    if (kind == 11) return kArchetypes[n - 1];
    return kArchetypes[(kind * 3 + n) % 8];
}

void Bubble(cairo_t* cr, double w, double h, int n) {
    const Rgb fill = Hex(0xfdfbff), edge = Hex(0xd6cde0);
    if (n == 2) {
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * M_PI / 7;
            FillCircle(cr, w / 2 + std::cos(a) * w * 0.3, h * 0.45 + std::sin(a) * h * 0.25, h * 0.22, edge);
        }
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * M_PI / 7;
            FillCircle(cr, w / 2 + std::cos(a) * w * 0.3, h * 0.45 + std::sin(a) * h * 0.25, h * 0.2, fill);
        }
        FillCircle(cr, w / 2, h * 0.45, h * 0.3, fill);
        FillCircle(cr, w * 0.2, h * 0.9, 10, fill);
        return;
    }
    const double r = n == 1 ? h * 0.35 : 20;
    RoundedRect(cr, 6, 6, w - 12, h * 0.75, r);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 5, edge);
    cairo_move_to(cr, w * 0.25, h * 0.75);
    cairo_line_to(cr, w * 0.2, h - 6);
    cairo_line_to(cr, w * 0.4, h * 0.75);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    StrokeRound(cr, 5, edge);
    FillRoundedRect(cr, w * 0.24, h * 0.74 - 3, w * 0.15, 8, 3, fill);
}

void Word(cairo_t* cr, double w, double h, const char* text) {
    // Light letters on a soft light outline: a tint colours both.
    DrawCenteredText(cr, text, w / 2 + 3, h / 2 + 4, h * 0.6, Hex(0xd8d8d8));
    DrawCenteredText(cr, text, w / 2, h / 2, h * 0.6, kWhite);
}

void Bedroom(cairo_t* cr, double w, double h) {
    const double floorY = h * 0.66;
    SetColor(cr, Hex(0xfbe3ea));
    cairo_paint(cr);
    for (double x = 40; x < w; x += 120) FillRoundedRect(cr, x, 0, 48, floorY, 0, Hex(0xf7d6e0), 0.6);
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xe9c9a8));
    for (double y = floorY + 40; y < h; y += 70) FillRoundedRect(cr, 0, y, w, 4, 2, Hex(0xd9b48e), 0.7);
    FillRoundedRect(cr, 0, floorY - 16, w, 22, 0, Hex(0xfff6f0));
    // Window with curtains, the evening light warm behind it.
    const double wx = w * 0.38, wy = h * 0.1, ww = w * 0.24, wh = h * 0.36;
    FillRoundedRect(cr, wx - 14, wy - 14, ww + 28, wh + 28, 18, Hex(0xfff6f0));
    FillRoundedRect(cr, wx, wy, ww, wh, 10, Hex(0xffd9a8));
    FillCircle(cr, wx + ww * 0.7, wy + wh * 0.35, wh * 0.16, Hex(0xfff3c8));
    FillRoundedRect(cr, wx + ww / 2 - 5, wy, 10, wh, 4, Hex(0xfff6f0));
    FillRoundedRect(cr, wx, wy + wh / 2 - 5, ww, 10, 4, Hex(0xfff6f0));
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? wx - 40 : wx + ww - 30;
        cairo_move_to(cr, cx, wy - 30);
        cairo_curve_to(cr, cx + 90, wy + wh * 0.4, cx - 20, wy + wh * 0.8, cx + 40, wy + wh + 40);
        cairo_line_to(cr, cx + 70, wy + wh + 40);
        cairo_curve_to(cr, cx + 40, wy + wh * 0.6, cx + 110, wy + wh * 0.3, cx + 70, wy - 30);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xff9ec4));
        cairo_fill(cr);
    }
    FillRoundedRect(cr, wx - 60, wy - 40, ww + 120, 16, 8, Hex(0xc4a27a));
    // Shelves on the left wall.
    const Palette wood{Hex(0xf4e2c8), Hex(0xc4a27a), Hex(0x9ec8ff)};
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.22 + i * 0.16);
        FillRoundedRect(cr, w * 0.08, y, w * 0.2, 14, 6, wood.dark);
        for (int b = 0; b < 6; ++b) {
            const Rgb c = b % 3 == 0 ? Hex(0xa8dcff) : (b % 3 == 1 ? Hex(0xffc4d6) : Hex(0xc8eea0));
            FillRoundedRect(cr, w * 0.09 + b * 48, y - 70 + (b % 2) * 14, 36, 70 - (b % 2) * 14, 6, c);
        }
    }
    // Warm glow of a lamp and the bed on the right, a rug in the middle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w - 90, floorY - 200, 0, w - 90, floorY - 200, h * 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.66, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.66, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, w - 90, floorY - 200, h * 0.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_save(cr);
    cairo_translate(cr, w * 0.47, h * 0.84);
    Rug(cr, {Hex(0xd6c8ff), Hex(0x9a84e0), Hex(0xfff0b3)}, w * 0.36, h * 0.16);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.6, h * 0.42);
    cairo_scale(cr, 1.6, 1.6);
    Bed(cr, {Hex(0xffc4d6), Hex(0xe58aa8), Hex(0xfff0b3)}, 360, 220);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w - 160, floorY - 230);
    Lamp(cr, {Hex(0xfff0a8), Hex(0xd8b850), Hex(0xffe6a8)}, 140, 260);
    cairo_restore(cr);
    (void)kInk;
}

} // namespace

std::vector<SpriteDef> ScenePictures() {
    std::vector<SpriteDef> pictures;
    pictures.push_back({"20016", 1920, 1080, {}, [](cairo_t* cr) { Bedroom(cr, 1920, 1080); }});
    for (int kind = 1; kind <= 19; ++kind)
        for (int n = 1; n <= 3; ++n) {
            const Archetype& a = ArchetypeOf(kind, n);
            const Palette p = KindPalette(kind);
            pictures.push_back({std::to_string(700000 + kind * 100 + n), a.w, a.h, {},
                                [a, p](cairo_t* cr) { a.draw(cr, p, a.w, a.h); }});
        }
    for (int n = 1; n <= 3; ++n)
        pictures.push_back({std::to_string(702000 + n), 300, 200, {}, [n](cairo_t* cr) { Bubble(cr, 300, 200, n); }});
    static const char* const kWords[] = {"Hi!", "Wow", "Love"};
    for (int n = 1; n <= 3; ++n) {
        const char* word = kWords[n - 1];
        pictures.push_back({std::to_string(702100 + n), 280, 120, {}, [word](cairo_t* cr) { Word(cr, 280, 120, word); }});
    }
    return pictures;
}

} // namespace assetgen
