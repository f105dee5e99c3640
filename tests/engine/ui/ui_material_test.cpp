// Named materials: per-graphic instances, shared ones, templates, and the grey amount as drawn.
#include "engine/ui/ui_material.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Draws images through a real UiRoot into a renderer that only records. The root gets no
// rasterizer, as these tests show no text.
class UiMaterialTest : public ::testing::Test {
protected:
    Image* AddImage(const std::string& name) {
        Node* n = ui.GetCanvas(CanvasLayer::Canvas).CreateChild(name);
        return n->AddComponent<Image>();
    }
    // Runs one complete frame. Layout comes before Draw so that the images have their rectangles,
    // and BeginFrame clears the recorder, so renderer.calls holds this frame's draws only.
    void Frame() {
        ui.Layout();
        renderer.BeginFrame(Color::Black());
        ui.Draw(renderer);
        renderer.EndFrame();
    }
    test::RecordingRenderer renderer{1920, 1080};
    UiRoot ui{1920, 1080, nullptr};
};

TEST_F(UiMaterialTest, GreyAmountChoosesTheDraws) {
    Image* play = AddImage("Play");
    play->SetColor({1, 0, 0, 0.8f});
    play->SetMaterial(kButtonGreyMaterial);
    ASSERT_NE(play->NamedMaterial(), nullptr);
    EXPECT_EQ(play->NamedMaterial()->Name(), "BtnGrayMat");
    struct Case {
        float amount;
        std::vector<Material> draws;
        // Read only when the last draw is grey; the 0 in the amount 0 case is a filler.
        float greyAlpha;
    };
    // An amount of 1 or 0 needs a single draw. In between, the normal picture is drawn first and
    // the grey one over it, with the image's alpha scaled by the amount: 0.8 * 0.25 = 0.2.
    const Case cases[] = {
        {1, {Material::Grey}, 0.8f},
        {0, {Material::Normal}, 0},
        {0.25f, {Material::Normal, Material::Grey}, 0.2f},
        {3, {Material::Grey}, 0.8f}, // clamped
    };
    for (const Case& c : cases) {
        play->MaterialInstance().SetFloat(UiMaterial::kGreyAmount, c.amount);
        Frame();
        // Stops the test on a mismatch, since the loop below indexes calls by the expected count.
        ASSERT_EQ(renderer.calls.size(), c.draws.size()) << c.amount;
        for (size_t i = 0; i < c.draws.size(); ++i) EXPECT_EQ(renderer.calls[i].material, c.draws[i]) << c.amount;
        if (c.draws.back() == Material::Grey) {
            EXPECT_NEAR(renderer.calls.back().vertices[0].color.a, c.greyAlpha, 1e-5f) << c.amount;
        }
    }
    // Relies on 3 being the last case: the material keeps the value as it was set, and the clamp
    // to 1 applies only when GreyAmount reads it.
    EXPECT_FLOAT_EQ(play->NamedMaterial()->GetFloat(UiMaterial::kGreyAmount), 3);
    EXPECT_FLOAT_EQ(play->GreyAmount(), 1);

    // The built-in shading drops the named material.
    play->SetMaterial(Material::Normal);
    EXPECT_EQ(play->NamedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(play->GreyAmount(), 0);
}

TEST_F(UiMaterialTest, SharedMaterialsChangeTogetherUntilAnImageTakesItsOwn) {
    Image* a = AddImage("A");
    Image* b = AddImage("B");
    const UiMaterialPtr grey = NewMaterial("BtnGrayMat");
    a->SetSharedMaterial(grey);
    b->SetSharedMaterial(grey);
    // Both images hold the same object, so one write through the shared pointer reaches both.
    grey->SetFloat(UiMaterial::kGreyAmount, 0);
    EXPECT_FLOAT_EQ(a->GreyAmount(), 0);
    EXPECT_FLOAT_EQ(b->GreyAmount(), 0);

    // MaterialInstance detaches the image from the shared material before the write, so b still
    // reads the 0 set above.
    a->MaterialInstance().SetFloat(UiMaterial::kGreyAmount, 1);
    EXPECT_FLOAT_EQ(a->GreyAmount(), 1);
    EXPECT_FLOAT_EQ(b->GreyAmount(), 0);
    EXPECT_EQ(&a->MaterialInstance(), a->NamedMaterial().get()); // one instance per image from then on

    // Without a named material the instance follows the built-in shading.
    Image* c = AddImage("C");
    c->SetMaterial(Material::Grey);
    EXPECT_EQ(c->MaterialInstance().Name(), "Grey");
    EXPECT_FLOAT_EQ(c->GreyAmount(), 1);
    // The starting amount depends on the name: "GrayScale" begins at 0, while "BtnGrayMat" begins
    // at 1, as the template test below shows.
    EXPECT_FLOAT_EQ(NewMaterial("GrayScale")->GreyAmount(), 0);
    EXPECT_TRUE(NewMaterial("ShinyFX")->Floats().empty());
}

TEST(UiMaterialTemplate, EachInstanceGetsItsOwnMaterialAndUnknownNamesFail) {
    test::MapSprites sprites;
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, nullptr};
    const TemplateLoad load = library.LoadFromText("Inline/Play", R"({"name": "Play", "image": {"material": "BtnGrayMat"}})");
    ASSERT_TRUE(load) << load.error;
    auto one = load.value->Instantiate();
    auto two = load.value->Instantiate();
    Image* first = one->GetComponent<Image>();
    // Writes through NamedMaterial, which does not make a copy the way MaterialInstance does for a
    // shared material. If the two instances had one material in common, the second would turn to 0
    // as well.
    first->NamedMaterial()->SetFloat(UiMaterial::kGreyAmount, 0);
    EXPECT_FLOAT_EQ(first->GreyAmount(), 0);
    EXPECT_FLOAT_EQ(two->GetComponent<Image>()->GreyAmount(), 1);

    // One letter away from the accepted "BtnGrayMat". An unknown name fails the load instead of
    // falling back to the plain look.
    const TemplateLoad bad = library.LoadFromText("Inline/Bad", R"({"name": "Bad", "image": {"material": "BtnGreyMat"}})");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("unknown material \"BtnGreyMat\""), std::string::npos) << bad.error;
}

TEST(UiMaterialPixels, HalfGreyBlendsOwnAndGreyColours) {
    auto renderer = OffscreenRenderer::Create(8, 8);
    ASSERT_NE(renderer, nullptr);
    const std::array<uint8_t, 4> red{255, 0, 0, 255};
    // A single red texel, so the texture coordinates of the quad cannot affect the colour.
    TexturePtr texture = renderer->CreateTexture(1, 1, red.data());
    const std::array<Vertex, 4> v{{
        {{0, 0}, Color::White(), {0, 0}},
        {{8, 0}, Color::White(), {1, 0}},
        {{8, 8}, Color::White(), {1, 1}},
        {{0, 8}, Color::White(), {0, 1}},
    }};
    // Two triangles that share the diagonal from corner 0 to corner 2 and together cover the whole
    // 8x8 target.
    const std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
    struct Case {
        float amount;
        int r, g;
    };
    // Pure red turns into grey 76. At one half, red is 0.5 * 255 + 0.5 * 76, about 166, and green
    // is 0.5 * 0 + 0.5 * 76 = 38.
    for (const Case& c : {Case{0, 255, 0}, Case{0.5f, 166, 38}, Case{1, 76, 76}}) {
        renderer->BeginFrame(Color::Black());
        DrawGreyed(*renderer, texture.get(), v, quad, c.amount);
        renderer->EndFrame();
        const std::vector<uint8_t> pixels = renderer->ReadPixels();
        // Checks the first pixel. Blue is compared with the green value because both start at 0
        // and receive the same grey; the tolerance of 2 absorbs rounding.
        EXPECT_NEAR(pixels[0], c.r, 2) << c.amount;
        EXPECT_NEAR(pixels[1], c.g, 2) << c.amount;
        EXPECT_NEAR(pixels[2], c.g, 2) << c.amount;
    }
}

} // namespace
} // namespace engine
