/*
 * Turns a node's local rectangle into coloured, textured triangles and hands them to Submit. Draw
 * picks the path by image type: plain quads and fills first pass through the aspect fit, while
 * sliced images use the whole rectangle. The paths share FinalColor and the sprite's uv, and
 * tolerate a null sprite, except the sliced path, which Draw enters after checking for one.
 * Borders and native size use the same pixel-to-unit scale, so a sliced corner matches the
 * sprite's native size unless it has to shrink.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/node.h"
#include "engine/ui/sprite_uv.h"

namespace engine {

namespace {

// uv of a point of rect, the sprite stretched over the whole rect.
Vec2 UvAt(const SpriteUv& uv, const Rect& rect, Vec2 p) {
    // A zero-sized side maps to fraction 0 instead of dividing by zero.
    const float fx = rect.w == 0 ? 0 : (p.x - rect.x) / rect.w;
    const float fy = rect.h == 0 ? 0 : (p.y - rect.y) / rect.h;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom + (uv.vTop - uv.vBottom) * fy};
}

// Two triangles sharing the diagonal 0-2. Vertices must be listed around the edge: bottom left,
// top left, top right, bottom right.
constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};

} // namespace

void Image::SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.f, 1.f); }

Vec2 Image::NativeSize() const {
    if (!m_sprite) return {};
    // At 50 pixels per unit the scale is 2, so a sprite 64 pixels wide is 128 units. A value of
    // zero or less falls back to one unit per pixel.
    const float scale = m_sprite->pixelsPerUnit > 0 ? 100.f / m_sprite->pixelsPerUnit : 1.f;
    return {m_sprite->rect.w * scale, m_sprite->rect.h * scale};
}

void Image::SetNativeSize() {
    if (m_sprite) GetNode().SetSize(NativeSize());
}

Rect Image::AspectRect(Rect rect) const {
    // Zero or negative sides would break the divisions below, so such rectangles are returned
    // unchanged.
    if (!m_preserveAspect || !m_sprite || m_sprite->rect.h <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float spriteAspect = m_sprite->rect.w / m_sprite->rect.h;
    const Vec2 pivot = GetNode().Pivot();
    // The side with room to spare shrinks, and the pivot shares out the gap. A square sprite in a
    // 200 x 100 rectangle with pivot.x 0.5 becomes 100 wide and moves 50 to the right.
    if (rect.w / rect.h > spriteAspect) {
        const float w = rect.h * spriteAspect;
        rect.x += (rect.w - w) * pivot.x;
        rect.w = w;
    } else {
        const float h = rect.w / spriteAspect;
        rect.y += (rect.h - h) * pivot.y;
        rect.h = h;
    }
    return rect;
}

void Image::Draw(DrawContext& context) {
    const Rect rect = GetNode().LocalRect();
    if (rect.w == 0 || rect.h == 0) return;
    switch (m_type) {
    case ImageType::Simple: DrawSimple(context, AspectRect(rect)); break;
    case ImageType::Sliced:
        // Without borders there is nothing to slice, so the sprite is stretched as one quad.
        if (m_sprite && !m_sprite->border.IsZero()) DrawSliced(context, rect);
        else DrawSimple(context, rect);
        break;
    case ImageType::Filled: DrawFilled(context, AspectRect(rect)); break;
    }
}

void Image::DrawSimple(DrawContext& context, Rect r) {
    const SpriteUv uv = UvOf(m_sprite);
    const Color color = FinalColor(context);
    std::vector<Vertex> v = {
        {{r.x, r.y}, color, {uv.u0, uv.vBottom}},
        {{r.x, r.y + r.h}, color, {uv.u0, uv.vTop}},
        {{r.x + r.w, r.y + r.h}, color, {uv.u1, uv.vTop}},
        {{r.x + r.w, r.y}, color, {uv.u1, uv.vBottom}},
    };
    Submit(context, m_sprite ? m_sprite->texture.get() : nullptr, v, kQuad);
}

void Image::DrawSliced(DrawContext& context, Rect r) {
    const SpriteUv uv = UvOf(m_sprite);
    const Insets& px = m_sprite->border;
    const float toUnits = m_sprite->pixelsPerUnit > 0 ? 100.f / m_sprite->pixelsPerUnit : 1.f;
    float left = px.left * toUnits, right = px.right * toUnits;
    float bottom = px.bottom * toUnits, top = px.top * toUnits;
    // Borders wider than the rectangle shrink together so the corners never overlap.
    if (left + right > r.w && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 give f = 2/3, so both become 20 and the middle
        // column has no width.
        const float f = r.w / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.h && bottom + top > 0) {
        const float f = r.h / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
    // Texture coordinates use the unscaled pixel borders, so shrunken corners still show their
    // whole artwork, squeezed rather than cropped.
    const float us[4] = {uv.u0, uv.u0 + px.left / uv.texWidth, uv.u1 - px.right / uv.texWidth, uv.u1};
    // v falls from bottom to top here, so the bottom border is subtracted and the top border
    // added.
    const float vs[4] = {uv.vBottom, uv.vBottom - px.bottom / uv.texHeight, uv.vTop + px.top / uv.texHeight, uv.vTop};
    const Color color = FinalColor(context);
    std::vector<Vertex> v;
    v.reserve(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, color, {us[i], vs[j]}});
    std::vector<int> indices;
    // Nine cells of two triangles need 54 indices; a hollow centre uses 48.
    indices.reserve(54);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fillCenter) continue;
            // Vertices are stored in rows of four, so adding 4 moves up one row. The first cell is
            // a, b, c, d = 0, 4, 5, 1.
            const int a = j * 4 + i, b = (j + 1) * 4 + i, c = (j + 1) * 4 + i + 1, d = j * 4 + i + 1;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    Submit(context, m_sprite->texture.get(), v, indices);
}

void Image::DrawFilled(DrawContext& context, Rect r) {
    if (m_fillAmount <= 0) return;
    if (m_fillAmount >= 1) {
        DrawSimple(context, r);
        return;
    }
    const SpriteUv uv = UvOf(m_sprite);
    const Color color = FinalColor(context);
    const Texture* texture = m_sprite ? m_sprite->texture.get() : nullptr;
    // The uv comes from the point's place in the full rectangle r, so a partial fill reveals part
    // of the sprite instead of squeezing all of it in.
    auto vertexAt = [&](Vec2 p) { return Vertex{p, color, UvAt(uv, r, p)}; };

    if (m_fillMethod != FillMethod::Radial360) {
        Rect f = r;
        if (m_fillMethod == FillMethod::Horizontal) {
            f.w = r.w * m_fillAmount;
            // Filling from the right keeps the right edge fixed: width 100 at amount 0.25 gives a
            // strip 25 wide starting at x + 75.
            if (m_fillOrigin == FillOrigin::Right) f.x = r.x + r.w - f.w;
        } else {
            f.h = r.h * m_fillAmount;
            if (m_fillOrigin == FillOrigin::Top) f.y = r.y + r.h - f.h;
        }
        std::vector<Vertex> v = {vertexAt({f.x, f.y}), vertexAt({f.x, f.y + f.h}),
                                 vertexAt({f.x + f.w, f.y + f.h}), vertexAt({f.x + f.w, f.y})};
        Submit(context, texture, v, kQuad);
        return;
    }

    // Radial: a fan from the centre over the part of the rectangle swept from the origin direction.
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    const Vec2 half{r.w / 2, r.h / 2};
    Vec2 start{0, -1};
    switch (m_fillOrigin) {
    case FillOrigin::Bottom: start = {0, -1}; break;
    case FillOrigin::Right: start = {1, 0}; break;
    case FillOrigin::Top: start = {0, 1}; break;
    case FillOrigin::Left: start = {-1, 0}; break;
    }
    const float sign = m_fillClockwise ? -1.f : 1.f; // y up: clockwise turns the angle negative
    const float twoPi = 6.28318530718f;
    const float sweep = m_fillAmount * twoPi;
    // Turns the start direction by the angle, measured in the fill's own direction of travel. From
    // Bottom, a clockwise quarter turn points left.
    auto direction = [&](float angle) {
        const float a = sign * angle;
        return Vec2{start.x * std::cos(a) - start.y * std::sin(a), start.x * std::sin(a) + start.y * std::cos(a)};
    };
    // Follows the ray from the centre to the first rectangle side it meets, the smaller of the two
    // distances. A zero component never reaches its pair of sides and is skipped.
    auto boundary = [&](Vec2 dir) {
        float t = 1e30f;
        if (dir.x != 0) t = std::min(t, half.x / std::fabs(dir.x));
        if (dir.y != 0) t = std::min(t, half.y / std::fabs(dir.y));
        return centre + dir * t;
    };
    // Inverse of direction: multiplying the cross product by sign makes angles grow along the
    // fill, and the wrap puts them in 0 to a full turn, comparable with sweep.
    auto angleOf = [&](Vec2 p) {
        const Vec2 d = p - centre;
        const float cross = start.x * d.y - start.y * d.x;
        const float dot = start.x * d.x + start.y * d.y;
        float a = std::atan2(sign * cross, dot);
        if (a < 0) a += twoPi;
        return a;
    };
    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x + r.w, r.y}}) {
        const float a = angleOf(p);
        // Corners exactly at the start or end are left out, since the boundary points added below
        // already cover them.
        if (a > 0 && a < sweep) corners.push_back({a, p});
    }
    // The fan joins neighbouring vertices, so corners must follow in sweep order or the triangles
    // would cross.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    std::vector<Vertex> v;
    v.push_back(vertexAt(centre));
    v.push_back(vertexAt(boundary(direction(0))));
    for (const Corner& c : corners) v.push_back(vertexAt(c.point));
    v.push_back(vertexAt(boundary(direction(sweep))));
    std::vector<int> indices;
    // Half a clockwise fill from Bottom has the centre, bottom middle, two left corners and top
    // middle: five vertices, three triangles.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    Submit(context, texture, v, indices);
}

} // namespace engine
