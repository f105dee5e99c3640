// Backgrounds out of doors and on stage: the running track, the football ground, a snowy Christmas
// street, the town square (day and night), the school roof and the stage (curtains and concert).
#include <cmath>
#include <string>

#include "tools/assetgen/scene_backgrounds.h"
#include "tools/assetgen/scene_shapes.h"

namespace assetgen {
namespace {

// The outdoor day sky is a little stronger at the top than the one seen through the indoor
// windows; the same name in the other file is a separate constant.
const Rgb kDaySkyTop = Hex(0x8fccff), kDaySkyBottom = Hex(0xe4f4ff);
const Rgb kGrass = Hex(0xa8e0a0), kGrassDark = Hex(0x8cd08a);

// Fills the picture down to groundY and no further, so the caller has to paint everything below.
// The clouds stand at fixed places chosen across 2400 px, and their sizes alternate between 110
// and 150.
void Sky(cairo_t* cr, double w, double groundY, Rgb top, Rgb bottom, bool clouds) {
    VerticalGradient(cr, 0, 0, w, groundY, top, bottom);
    if (!clouds) return;
    const double cx[] = {260, 820, 1380, 1900, 2260}, cy[] = {140, 220, 110, 200, 90};
    for (int i = 0; i < 5; ++i) Cloud(cr, cx[i], cy[i], 110 + (i % 2) * 40);
}

void Trees(cairo_t* cr, double w, double baseY, double size) {
    // The trunk goes first and the crown covers its top. With size 80 the trees are 192 px apart,
    // the trunk is 48 px tall, and the main crown spans 24 to 120 px above baseY.
    for (double x = 60; x < w; x += size * 2.4) {
        FillRoundedRect(cr, x - size * 0.1, baseY - size * 0.6, size * 0.2, size * 0.6, 4, kWoodDark);
        FillCircle(cr, x, baseY - size * 0.9, size * 0.6, Hex(0x8fd49a));
        FillCircle(cr, x - size * 0.3, baseY - size * 0.7, size * 0.4, Hex(0x7cc88a));
    }
}

// Rows of seats with a cheering crowd of dots, from y down by height.
void Stands(cairo_t* cr, double w, double y, double height) {
    FillRoundedRect(cr, 0, y, w, height, 0, Hex(0xd8dde8));
    const Rgb fans[] = {Hex(0xffc4d6), Hex(0xa8dcff), Hex(0xfff0a8), Hex(0xc8eea0), Hex(0xd6c8ff)};
    for (int row = 0; row < 4; ++row) {
        // Four rows share the height. The last bench runs past the foot of the stands: with height
        // 170 it lies 172 to 182 px below y. The caller must therefore paint the ground after
        // calling Stands.
        const double ry = y + 20 + row * height / 4;
        FillRoundedRect(cr, 0, ry + height / 4 - 18, w, 10, 0, Hex(0xb8c0d0));
        // Odd rows are shifted by 30 px, half a seat, so heads show between those in front. The
        // sum is cast to int before % to pick the colour.
        for (double x = 20 + (row % 2) * 30; x < w; x += 60) FillCircle(cr, x, ry + 18, 16, fans[static_cast<int>(x / 60 + row) % 5]);
    }
}

// ---- running track ----
void Pitch(cairo_t* cr, double w, double h) {
    // Works from back to front: sky, stands, flags, grass strip, track. The grass starts at y
    // 475.2 and also hides the lower end of the stands.
    const double groundY = h * 0.44;
    Sky(cr, w, groundY, kDaySkyTop, kDaySkyBottom, true);
    Stands(cr, w, groundY - 170, 170);
    for (double x = 100; x < w; x += 500) {                                              // flags over the stands
        Line(cr, x, groundY - 170, x, groundY - 300, 6, Hex(0x9aa2b4));
        Poly(cr, {{x, groundY - 300}, {x + 80, groundY - 280}, {x, groundY - 255}}, Hex(0xff9ec4), Hex(0xe5719f), 3);
    }
    FillRoundedRect(cr, 0, groundY, w, h * 0.12, 0, kGrass);
    const double trackY = groundY + h * 0.12;
    FillRoundedRect(cr, 0, trackY, w, h - trackY, 0, Hex(0xf0a488));
    for (int lane = 0; lane <= 5; ++lane) {
        // Dividing by 5.2 and not 5 keeps the sixth line in view: the lanes are about 91 px deep,
        // so it falls at about 1062, while five equal parts would put it on the bottom edge at
        // 1080. The lines thicken from 6 to 11 px towards the viewer, and the lane numbers below
        // use the same division.
        const double y = trackY + lane * (h - trackY) / 5.2;
        FillRoundedRect(cr, 0, y, w, 6 + lane, 3, kSceneWhite);
    }
    for (int lane = 0; lane < 5; ++lane)
        DrawCenteredText(cr, std::to_string(lane + 1), 2200, trackY + (lane + 0.55) * (h - trackY) / 5.2, 40 + lane * 6, kSceneWhite);
    FillRoundedRect(cr, 2080, trackY, 14, h - trackY, 4, kSceneWhite);                 // the finish line
}

// ---- football ground ----
void Football(cairo_t* cr, double w, double h) {
    const double groundY = h * 0.42;
    Sky(cr, w, groundY, kDaySkyTop, kDaySkyBottom, true);
    Stands(cr, w, groundY - 150, 150);
    for (double x = 300; x < w; x += 900) {                                              // floodlights
        Line(cr, x, groundY - 150, x, 40, 12, Hex(0x9aa2b4));
        Box(cr, x - 70, 20, 140, 70, 10, kSceneWhite, Hex(0x9aa2b4), 6);
    }
    // Twelve stripes of 200 px cover the width of 2400 exactly.
    for (int s = 0; s < 12; ++s) FillRoundedRect(cr, s * 200, groundY, 200, h - groundY, 0, s % 2 ? kGrass : kGrassDark);
    // The far touchline and the halfway line form one path of two separate pieces, drawn by the
    // single stroke below.
    cairo_move_to(cr, 0, groundY + 40);
    cairo_line_to(cr, w, groundY + 40);
    cairo_move_to(cr, w / 2, groundY + 40);
    cairo_line_to(cr, w / 2, h);
    StrokeRound(cr, 8, kSceneWhite);
    EllipsePath(cr, w / 2, groundY + 300, 300, 130);
    StrokeRound(cr, 8, kSceneWhite);
    // A goal far off on the left.
    FillRoundedRect(cr, 160, groundY - 90, 360, 130, 0, kSceneWhite, 0.3);
    // Post, crossbar and post are one open path, so no line runs along the ground. The posts stand
    // on the touchline at groundY + 40.
    cairo_move_to(cr, 160, groundY + 40);
    cairo_line_to(cr, 160, groundY - 90);
    cairo_line_to(cr, 520, groundY - 90);
    cairo_line_to(cr, 520, groundY + 40);
    StrokeRound(cr, 10, kSceneWhite);
}

// ---- snowy Christmas street ----
void ChristmasStreet(cairo_t* cr, double w, double h) {
    const double groundY = h * 0.64;
    Sky(cr, w, groundY, Hex(0x3a4a8a), Hex(0x8a9ad0), false);
    FillCircle(cr, 1830, 175, 45, Hex(0xfff3c8));
    const Rgb walls[] = {Hex(0xffc4d6), Hex(0xfff0a8), Hex(0xa8dcff), Hex(0xc8eea0), Hex(0xd6c8ff)};
    for (int i = 0; i < 6; ++i) {                                                        // houses with lit windows
        const double x = 40 + i * 400, top = groundY - 320 - (i % 2) * 60;
        FillRoundedRect(cr, x, top, 340, groundY - top, 8, walls[i % 5]);
        Poly(cr, {{x - 20, top + 10}, {x + 170, top - 130}, {x + 360, top + 10}}, Hex(0xff8f9f), Hex(0xd9435a), 0);
        Poly(cr, {{x - 20, top + 10}, {x + 170, top - 130}, {x + 360, top + 10}, {x + 330, top - 10}, {x + 170, top - 110},
                  {x + 10, top - 10}},
             kSceneWhite, kSceneWhite, 0);                                                // snow on the roof
        for (int wdw = 0; wdw < 2; ++wdw) {
            FillRoundedRect(cr, x + 50 + wdw * 160, top + 60, 90, 90, 8, Hex(0xffe6a0));
            // A bar in the wall's colour down the middle of the pane splits it in two, so it takes
            // the same index as the wall.
            FillRoundedRect(cr, x + 92 + wdw * 160, top + 60, 6, 90, 2, walls[i % 5]);
        }
        FillRoundedRect(cr, x + 130, groundY - 130, 80, 130, 30, Hex(0xb8906a));
        EllipsePath(cr, x + 170, groundY - 86, 20, 20);                                  // a wreath on the door
        StrokeRound(cr, 12, Hex(0x7ccf9a));
        FillCircle(cr, x + 170, groundY - 64, 8, Hex(0xff8f9f));
    }
    Line(cr, 0, 90, w, 90, 4, Hex(0x4a9a6a));                                             // a string of lights
    for (double x = 40; x < w; x += 120) FillCircle(cr, x, 100, 14, (static_cast<int>(x / 120) % 2) ? Hex(0xffdf85) : Hex(0xff8f9f));
    FillRoundedRect(cr, 0, groundY, w, h - groundY, 0, Hex(0xf4f8ff));
    for (int d = 0; d < 12; ++d) FillEllipse(cr, (d * 331) % 2400, groundY + 60 + (d * 97) % 300, 140, 18, Hex(0xdde8f8));
    for (int f = 0; f < 90; ++f) {                                                      // falling snow, scattered
        // Scatters the flakes the same way in each run. The product wraps round, which is well
        // defined for unsigned numbers but would not be for int. For f = 1, 2654435761 % 2400
        // gives x 2161, and the value shifted by 12 bits, 648055, % 691 gives y 588. The second
        // remainder keeps the flakes' centres above the ground line.
        const unsigned hash = static_cast<unsigned>(f) * 2654435761u;
        FillCircle(cr, hash % 2400, (hash >> 12) % static_cast<unsigned>(groundY), 5 + f % 4, kSceneWhite, 0.9);
    }
}

// ---- town square ----
void SquareWith(cairo_t* cr, double w, double h, bool night) {
    // Draws the square by day or night from one layout. Night swaps the colours, replaces the
    // clouds with a moon and stars, and adds pools of light on the ground.
    const double groundY = h * 0.6;
    Sky(cr, w, groundY, night ? Hex(0x2e3a78) : kDaySkyTop, night ? Hex(0x6a72b0) : kDaySkyBottom, !night);
    if (night) {
        FillCircle(cr, 300, 150, 60, Hex(0xfff3c8));
        for (int s = 0; s < 30; ++s) FillCircle(cr, (s * 277) % 2400, 30 + (s * 89) % 250, 4, Hex(0xfff3c8));
    }
    const Rgb walls[] = {Hex(0xffc4d6), Hex(0xfff0a8), Hex(0xa8dcff), Hex(0xffd6a8), Hex(0xc8eea0), Hex(0xd6c8ff)};
    for (int i = 0; i < 8; ++i) {
        // Varies the roof line in a pattern of four: tops at 268, 388, 348 and 308, then again
        // from the start. The moon and stars are drawn earlier, so the houses hide what lies
        // behind them.
        const double x = i * 300, top = groundY - 380 + ((i * 3) % 4) * 40;
        FillRoundedRect(cr, x + 6, top, 288, groundY - top, 6, walls[i % 6]);
        Poly(cr, {{x, top + 6}, {x + 150, top - 90}, {x + 300, top + 6}}, Mix(walls[i % 6], kSceneInk, 0.25), kSceneInk, 0);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                FillRoundedRect(cr, x + 40 + c * 80, top + 40 + r * 110, 56, 70, 8, night ? Hex(0xffe6a0) : Hex(0xe4f4ff));
        if (i == 3) {                                                                     // the town hall clock
            Ellipse(cr, x + 150, top - 20, 44, 44, kSceneWhite, kSceneInk, 6);
            Line(cr, x + 150, top - 20, x + 150, top - 50, 5, kSceneInk);
            Line(cr, x + 150, top - 20, x + 172, top - 20, 5, kSceneInk);
        }
        // Must follow the windows. On the lowest houses, with top 388, the middle window of the
        // lower row begins at y 538, just where the door does, and the door covers it.
        Box(cr, x + 110, groundY - 110, 80, 110, 30, Hex(0xb8906a), Mix(walls[i % 6], kSceneInk, 0.3), 4);
    }
    // The trunks reach 10 px below the ground line, and the paving drawn next hides their feet.
    Trees(cr, w, groundY + 10, 80);
    FillRoundedRect(cr, 0, groundY, w, h - groundY, 0, night ? Hex(0xb0a8c0) : Hex(0xe6dccf));
    // Rows grow deeper towards the viewer: a row is 40 + 6r px high and the step is 50 + 6r, which
    // leaves a 10 px joint throughout. The step uses r before it is raised, so y goes 678, 728,
    // 784. Odd rows move half a stone to the side.
    for (double y = groundY + 30, r = 0; y < h; y += 50 + r * 6, ++r)                    // cobbles
        for (double x = (static_cast<int>(r) % 2) * 60; x < w; x += 120)
            FillRoundedRect(cr, x + 6, y, 108, 40 + r * 6, 14, night ? Hex(0xc0b8d0) : Hex(0xf2ebe2));
    if (night)
        for (double x = 200; x < w; x += 600) FillEllipse(cr, x, groundY + 40, 200, 40, Hex(0xfff3a8), 0.35);
}
void Square(cairo_t* cr, double w, double h) { SquareWith(cr, w, h, false); }
void SquareNight(cairo_t* cr, double w, double h) { SquareWith(cr, w, h, true); }

// ---- school roof ----
void Roof(cairo_t* cr, double w, double h) {
    const double groundY = h * 0.58;
    Sky(cr, w, groundY, Hex(0x7cc4ff), kDaySkyBottom, true);
    const Rgb towers[] = {Hex(0xd8e0f0), Hex(0xe8e0f4), Hex(0xdcecf0)};
    for (int t = 0; t < 14; ++t) {                                                       // the town below
        const double x = t * 175, top = groundY - 120 - (t * 47) % 140;
        FillRoundedRect(cr, x, top, 160, groundY - top, 8, towers[t % 3]);
        // Stops before the window strips reach the ground line. For t = 1 the top is 459.4, so r
        // runs from 0 to 3 and the last strip ends at 613.4, above 626.4.
        for (int r = 0; top + 30 + r * 40 < groundY - 10; ++r) FillRoundedRect(cr, x + 20, top + 20 + r * 40, 120, 14, 4, kSceneWhite, 0.8);
    }
    FillRoundedRect(cr, 0, groundY - 20, w, 30, 0, Hex(0xc8ccd8));                     // parapet
    // The limit includes w so that a post also stands on the right edge.
    for (double x = 0; x <= w; x += 80) Line(cr, x, groundY - 200, x, groundY - 20, 6, Hex(0x8fd49a));   // fence
    Line(cr, 0, groundY - 200, w, groundY - 200, 10, Hex(0x62bd79));
    Line(cr, 0, groundY - 110, w, groundY - 110, 5, Hex(0x62bd79));
    // Comes after the fence so that it hides the rails and posts behind it; its foot rests on the
    // ground line.
    Box(cr, 1800, groundY - 330, 300, 330, 10, Hex(0xe8e4dc), Hex(0xa8a296), 6);         // stair house with its door
    Box(cr, 1880, groundY - 230, 140, 230, 10, Hex(0xa8dcff), Hex(0x5fa8e0), 6);
    FillRoundedRect(cr, 0, groundY, w, h - groundY, 0, Hex(0xdcdce4));
    for (double x = 0; x < w; x += 240)
        for (double y = groundY; y < h; y += 150) FillRoundedRect(cr, x + 4, y + 4, 232, 142, 6, Hex(0xe8e8ee));
}

// ---- stage ----
void StageWith(cairo_t* cr, double w, double h, bool concert) {
    // Draws the stage with plain curtains or as a concert. The order gives the depth: backdrop,
    // lights, boards, side curtains, valance. The boards hide the lower ends of the beams.
    const double floorY = h * 0.66;
    VerticalGradient(cr, 0, 0, w, floorY, concert ? Hex(0x3a2a6a) : Hex(0x6a4a8a), concert ? Hex(0x7a4aa8) : Hex(0xa07ab8));
    if (concert) {
        for (int s = 0; s < 40; ++s) FillCircle(cr, (s * 197) % 2400, 140 + (s * 71) % 400, 4 + s % 3, Hex(0xfff3c8), 0.8);
        const Rgb beams[] = {Hex(0xff9ec4), Hex(0x8fcaff), Hex(0xffdf85), Hex(0x9fe3ac)};
        for (int b = 0; b < 4; ++b) {
            const double x = 500 + b * 460;
            cairo_move_to(cr, x - 20, 100);
            cairo_line_to(cr, x + 20, 100);
            // The feet are set so that the beams turn inwards and narrow from left to right: the
            // first, from x 500, lands on 360 to 760, and the last, from 1880, on 1620 to 1780.
            cairo_line_to(cr, x + 260 - b * 120, floorY + 120);
            cairo_line_to(cr, x - 140 - b * 40, floorY + 120);
            cairo_close_path(cr);
            SetColor(cr, beams[b], 0.3);
            cairo_fill(cr);
        }
    } else {
        for (int s = 0; s < 3; ++s) StarShape(cr, 800 + s * 400, 300 + (s % 2) * 80, 60, Hex(0xfff3a8), Hex(0xf0d070));
    }
    FillRoundedRect(cr, 0, floorY, w, h - floorY, 0, Hex(0xe0b888));                   // stage boards
    for (double y = floorY + 50; y < h; y += 70) FillRoundedRect(cr, 0, y, w, 4, 2, Hex(0xc09868));
    FillRoundedRect(cr, 0, floorY - 10, w, 20, 0, Hex(0xf0d0a8));
    for (int i = 0; i < 7; ++i) FillEllipse(cr, 260 + i * 320, floorY + 4, 40, 12, Hex(0xffdf85));   // footlights
    // The pair colours the side curtains, the valance and the strip along the top, so a change
    // here recolours them together.
    const Rgb curtain = concert ? Hex(0xc9aaff) : Hex(0xff8f9f), fold = concert ? Hex(0x9a78de) : Hex(0xe5617f);
    for (int side = 0; side < 2; ++side) {
        for (int f = 0; f < 5; ++f) {
            // Five folds of 84 px make a curtain 420 px wide, from the left edge or ending at the
            // right one. The sign of the 40 px shift below makes both hems swing towards the
            // middle, 60 px in front of the stage's edge.
            const double x = side ? w - 420 + f * 84 : f * 84;
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + 84, 0);
            cairo_curve_to(cr, x + 84 - (side ? -30 : 30), floorY * 0.6, x + 100, floorY * 0.8, x + 84 + (side ? -40 : 40), floorY + 60);
            cairo_line_to(cr, x + (side ? -40 : 40), floorY + 60);
            cairo_close_path(cr);
            SetColor(cr, f % 2 ? fold : curtain);
            cairo_fill(cr);
        }
    }
    for (double x = 0; x < w; x += 160) {                                                // the valance
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 160, 0);
        cairo_line_to(cr, x + 160, 110);
        // Closes each scallop with a downward half circle reaching y 190. The valance covers the
        // tops of the curtains, and the strip drawn last covers its own upper edge.
        cairo_arc(cr, x + 80, 110, 80, 0, M_PI);
        cairo_close_path(cr);
        SetColor(cr, curtain);
        cairo_fill(cr);
        FillCircle(cr, x + 80, 160, 12, Hex(0xffdf85));
    }
    FillRoundedRect(cr, 0, 0, w, 40, 0, fold);
}
void Stage(cairo_t* cr, double w, double h) { StageWith(cr, w, h, false); }
void StageConcert(cairo_t* cr, double w, double h) { StageWith(cr, w, h, true); }

} // namespace

// The rest of the set, with ids built as in the indoor list. The Christmas street is the second
// picture of category 2, whose first is the indoor hall, so joining the two lists must put the
// hall before it.
std::vector<BackgroundArt> OutdoorBackgrounds() {
    return {
        {2, 729102, "Christmas street", ChristmasStreet}, {4, 729004, "running track", Pitch},
        {6, 729006, "football ground", Football},        {17, 729017, "town square", Square},
        {17, 729117, "square at night", SquareNight},    {18, 729018, "school roof", Roof},
        {19, 729019, "stage", Stage},                    {19, 729119, "concert", StageConcert},
    };
}

} // namespace assetgen
