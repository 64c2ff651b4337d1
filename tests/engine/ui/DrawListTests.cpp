/*
 * Checks the draw list that engine::UI::BuildDrawList makes from the scene: which graphics become
 * quads, in what order, where on the screen and in what colours. Tests set up boxes and images on
 * the fixture's canvas, build a list and read its three parts: vertices, four a quad; indices, six
 * a quad; and commands, which group neighbouring quads that can be drawn together. Order matters
 * throughout, as quads are found by their number in the list. Several tests change the scene and
 * build again to see that the new list follows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIImage.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::Vector2;

namespace {

class DrawListTest : public uitest::UiTest {
protected:
    // Each call starts from an empty list, so two builds in one test can be compared without
    // leftovers.
    DrawList Build() {
        DrawList list;
        engine::UI::BuildDrawList(list);
        return list;
    }
    // A quad is two triangles, hence six indices; this counts quads over all commands together.
    static int Quads(const DrawList& list) { return static_cast<int>(list.indices.size() / 6); }
    // The screen rectangle of the n-th quad, from its bottom-left and top-right corners.
    static Rect QuadRect(const DrawList& list, int n) {
        // Vertex 0 of a quad is its bottom-left corner and vertex 2 the opposite one. The two
        // describe the quad fully just while it is not rotated.
        const Vector2 a = list.vertices[static_cast<std::size_t>(n) * 4].position;
        const Vector2 c = list.vertices[static_cast<std::size_t>(n) * 4 + 2].position;
        return {a.x, a.y, c.x - a.x, c.y - a.y};
    }
};

// Positions have passed through the canvas scale, so they are compared to a thousandth of a pixel
// and not for equality.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST_F(DrawListTest, GraphicsAreDrawnDepthFirstInSiblingOrderInScreenPixels) {
    // Half the reference size, so canvas units are halved on the way to pixels: 200 x 100 becomes
    // 100 x 50.
    engine::UI::SetScreenSize({540, 960});
    auto* back = ImageBox("back", {0, 0}, {200, 100});
    ImageBox("front", {100, 100}, {20, 20});
    // Made last but drawn second: a child follows its parent before the parent's next sibling gets
    // its turn.
    ImageBox("inside back", {10, 10}, {20, 20}, back->rectTransform());
    const DrawList list = Build();
    ASSERT_EQ(Quads(list), 3);
    ExpectRectNear(QuadRect(list, 0), {0, 0, 100, 50});
    ExpectRectNear(QuadRect(list, 1), {5, 5, 10, 10});
    ExpectRectNear(QuadRect(list, 2), {50, 50, 10, 10});
    // Untextured images share one command.
    ASSERT_EQ(list.commands.size(), 1u);
    // Three quads of six indices.
    EXPECT_EQ(list.commands[0].indexCount, 18u);
}

TEST_F(DrawListTest, CanvasGroupAlphasMultiplyIntoTheVertexColour) {
    auto* outer = Box("outer", {0, 0}, {100, 100});
    outer->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = Box("inner", {0, 0}, {100, 100}, outer);
    auto* innerGroup = inner->gameObject()->AddComponent<engine::CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    auto* image = inner->gameObject()->AddComponent<engine::UIImage>();
    image->SetColor({1, 0.5f, 0.25f, 0.8f});

    DrawList list = Build();
    ASSERT_EQ(Quads(list), 1);
    // 0.5 of the outer group, 0.5 of the inner and 0.8 of the image make 0.2. The green channel
    // below shows that groups touch nothing but alpha.
    EXPECT_NEAR(list.vertices[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(list.vertices[0].color.g, 0.5f);

    // A disabled group has no say.
    innerGroup->SetEnabled(false);
    list = Build();
    // Without the inner group 0.5 * 0.8 = 0.4 remains; the image is still drawn, since only the
    // group component was disabled.
    EXPECT_NEAR(list.vertices[0].color.a, 0.4f, 1e-5f);
}

TEST_F(DrawListTest, HiddenThingsAreLeftOut) {
    // Each way of hiding gets both the image and the group above it and uses the one it needs. The
    // lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*hide)(engine::UIImage&, engine::CanvasGroup&);
    };
    const Case cases[] = {
        {"inactive object",
         [](engine::UIImage& i, engine::CanvasGroup&) { i.gameObject()->SetActive(false); }},
        {"inactive parent",
         [](engine::UIImage&, engine::CanvasGroup& g) { g.gameObject()->SetActive(false); }},
        {"disabled graphic", [](engine::UIImage& i, engine::CanvasGroup&) { i.SetEnabled(false); }},
        {"transparent colour", [](engine::UIImage& i, engine::CanvasGroup&) { i.SetAlpha(0); }},
        {"transparent group", [](engine::UIImage&, engine::CanvasGroup& g) { g.SetAlpha(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = Box("panel", {0, 0}, {100, 100});
        auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* image = ImageBox("image", {0, 0}, {10, 10}, panel);
        // Seeing the image first proves that the zero below comes from hiding it.
        EXPECT_EQ(Quads(Build()), 1);
        c.hide(*image, *group);
        EXPECT_EQ(Quads(Build()), 0);
        // The panel stays in the scene, so it is switched off to keep it out of the next case's
        // count.
        panel->gameObject()->SetActive(false);
    }
}

// The commands follow from the clipping: a new one starts where the clip rectangle changes, so the
// five quads fall into four commands.
TEST_F(DrawListTest, MasksClipTheirSubtreeButNotTheirOwnGraphic) {
    auto* bar = ImageBox("bar", {100, 100}, {400, 50});
    auto* mask = bar->gameObject()->AddComponent<engine::RectMask2D>();
    // The timer bar empties from the right: the right padding grows.
    mask->SetPadding({.left = 0, .right = 100, .top = 0, .bottom = 0});
    auto* fill = ImageBox("fill", {0, 0}, {400, 50}, bar->rectTransform());
    auto* inner = ImageBox("inner", {50, 0}, {50, 50}, fill->rectTransform());
    // This image spans x 150 to 200. Its mask takes 10 off the left for what is below it, while
    // its own quad is still clipped by the bar's mask alone.
    inner->rectTransform()->gameObject()->AddComponent<engine::RectMask2D>()->SetPadding({.left = 10});
    ImageBox("deepest", {0, 0}, {80, 80}, inner->rectTransform());
    ImageBox("after", {0, 0}, {10, 10});

    const DrawList list = Build();
    ASSERT_EQ(Quads(list), 5);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_FALSE(list.commands[0].clipped);  // the bar itself
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    ASSERT_TRUE(list.commands[1].clipped);  // the fill and the inner image
    ExpectRectNear(list.commands[1].clip, {100, 100, 300, 50});
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    ASSERT_TRUE(list.commands[2].clipped);  // under both masks: the intersection
    // x 160 to 200 lies inside 100 to 400, so the overlap is 40 wide; both masks span y 100 to
    // 150.
    ExpectRectNear(list.commands[2].clip, {160, 100, 40, 50});
    EXPECT_FALSE(list.commands[3].clipped);  // outside the masks again

    // Paddings wider than the mask leave nothing of the subtree.
    mask->SetPadding({.left = 300, .right = 300});
    EXPECT_EQ(Quads(Build()), 2);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirBordersAndShrinkThemOnlyWhenTheyDoNotFit) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture =
        engine::Textures::Register(std::make_shared<engine::Image>(40, 40), "sliced test sprite");
    sprite->pixelRect = {0, 0, 40, 40};
    // 10 of 40 pixels on each side, so a corner takes a quarter of the texture in both directions.
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
    auto* image = ImageBox("capsule", {0, 0}, {200, 100});
    image->SetSprite(sprite);
    image->SetType(engine::UIImage::Type::Sliced);

    // One row of settings with the number of quads and the size of the bottom-left corner they
    // should give. Full slicing makes three columns by three rows.
    struct Case {
        const char* name;
        // Divides the border size: 10 pixels at a multiplier of 2 are drawn 5 units wide.
        float multiplier;
        Vector2 size;
        bool fillCenter;
        int quads;
        // In the narrow case the side borders want 20 of a width of 12, so each gets 6 and the
        // empty middle column is left out: two columns by three rows. The height has room, so the
        // corner stays 10 high.
        float cornerWidth, cornerHeight;
    };
    const Case cases[] = {
        {"borders at one unit a pixel", 1, {200, 100}, true, 9, 10, 10},
        {"a doubled multiplier halves them", 2, {200, 100}, true, 9, 5, 5},
        {"a cell of 50 for a capsule made for 100", 1 / 0.5f, {50, 50}, true, 9, 5, 5},
        {"too narrow: the side borders share the width, no middle column", 1, {12, 100}, true, 6, 6, 10},
        {"no middle", 1, {200, 100}, false, 8, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same image is reused, so all three settings are written for each row and nothing
        // carries over from the one before.
        image->SetPixelsPerUnitMultiplier(c.multiplier);
        image->rectTransform()->SetSizeDelta(c.size);
        image->SetFillCenter(c.fillCenter);
        const DrawList list = Build();
        ASSERT_EQ(Quads(list), c.quads);
        // The first quad is the bottom-left corner; its texture area is the sprite's corner.
        ExpectRectNear(QuadRect(list, 0), {0, 0, c.cornerWidth, c.cornerHeight});
        EXPECT_NEAR(list.vertices[0].uv.x, 0, 1e-5f);
        // v runs downwards, so the bottom edge is at 1 and the corner's upper edge at 0.75.
        EXPECT_NEAR(list.vertices[0].uv.y, 1, 1e-5f);
        EXPECT_NEAR(list.vertices[2].uv.x, 0.25f, 1e-5f);
        EXPECT_NEAR(list.vertices[2].uv.y, 0.75f, 1e-5f);
        // The last quad is the top-right corner.
        const Rect last = QuadRect(list, c.quads - 1);
        // The image stands at the origin, so the far corner of the last quad must equal the size:
        // shrunk borders leave no gap.
        EXPECT_NEAR(last.x + last.width, c.size.x, 1e-3f);
        EXPECT_NEAR(last.y + last.height, c.size.y, 1e-3f);
    }
}

TEST_F(DrawListTest, BlurImagesBecomeBlurStepsWithTheirMaterialsParameters) {
    auto* panel = ImageBox("blur panel", {0, 0}, {1080, 1920});
    panel->SetMaterial(engine::Material::CreateBlur());
    ImageBox("content", {10, 10}, {10, 10}, panel->rectTransform());

    DrawList list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Blur);
    // A new blur material has strength 0 and a white tint, and still gets a blur command of its
    // own.
    EXPECT_EQ(list.commands[0].blurStrength, 0);
    EXPECT_EQ(list.commands[0].blurTint, Color::White());
    ExpectRectNear(QuadRect(list, 0), {0, 0, 1080, 1920});
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Triangles);

    // A panel that copies the shared material changes only its own blur.
    auto shared = panel->material();
    auto* other = ImageBox("other blur", {0, 0}, {5, 5});
    other->SetMaterial(shared);
    // The copy takes over the parameters but is a separate object, so the two setters below do not
    // reach the material that the other image uses.
    panel->SetMaterial(std::make_shared<engine::Material>(*shared));
    panel->material()->SetFloat("_Size", 3.5f);
    panel->material()->SetColor("_MultiplyColor", {0.75f, 0.75f, 0.75f, 1});
    panel->SetAlpha(0.5f);
    list = Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].blurStrength, 3.5f);
    // The tint is the material's colour times the image's, so the image alpha of 0.5 ends up in
    // the tint's alpha.
    EXPECT_EQ(list.commands[0].blurTint, (Color{0.75f, 0.75f, 0.75f, 0.5f}));
    // Command 1 is the content image; command 2 is the second blur image, still on the unchanged
    // shared material.
    EXPECT_EQ(list.commands[2].blurStrength, 0);
    EXPECT_EQ(shared->GetFloat("_Size"), 0);
}

// What is kept from one frame to the next (world matrices, text quads) must follow every change
// of what it was made from: after each change the quads are where the rectangles' own (uncached)
// world corners put them, in the colours now set.
TEST_F(DrawListTest, KeptPlacementsAndTextQuadsFollowEveryChange) {
    uitest::FixedFont font;
    // The other parent comes first, so the image stays the first quad and the text the second.
    auto* holder = Box("holder", {0, 0}, {1080, 1920});
    auto* other = Box("other", {600, 900}, {300, 300}, holder);
    auto* outer = Box("outer", {100, 100}, {400, 200}, holder);
    auto* image = ImageBox("image", {10, 20}, {50, 40}, outer);
    auto* textRect = Box("text", {0, 100}, {200, 60}, outer);
    auto* text = textRect->gameObject()->AddComponent<engine::Text>();
    text->SetFont(&font);
    text->SetFontSize(20);
    // One letter gives one quad, so with the image there are two: vertices 0 to 3 belong to the
    // image and 4 to 7 to the text.
    text->SetText("A");
    // Sits above both parents, so its alpha still covers the image and the text after they move to
    // the other one.
    auto* group = holder->gameObject()->AddComponent<engine::CanvasGroup>();

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up and none is undone, so the order counts. When the group fades, for
    // example, the image already has alpha 0.5 and should be drawn at 0.5 * 0.25 = 0.125. The
    // first entry checks the untouched scene.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the parent moves",
         [&] {
             outer->SetAnchoredPosition({150, 80});
         }},
        {"the parent grows",
         [&] {
             outer->SetSizeDelta({500, 260});
         }},
        {"the parent's pivot",
         [&] {
             outer->SetPivot({0.5f, 0.5f});
         }},
        {"the parent turns",
         [&] {
             outer->SetLocalEulerAngles({0, 0, 30});
         }},
        {"the image scales",
         [&] {
             image->rectTransform()->SetLocalScale({2, 0.5f, 1});
         }},
        {"the image's anchors",
         [&] {
             image->rectTransform()->SetAnchorMax({1, 1});
         }},
        {"the canvas is refitted",
         [&] {
             // None of the rectangles below the canvas is changed here; their world places shift
             // because the canvas above them is rescaled.
             engine::UI::SetScreenSize({540, 960});
         }},
        {"the text moves",
         [&] {
             textRect->SetAnchoredPosition({30, 10});
         }},
        {"the text's colour", [&] { text->SetColor(Color(1, 0, 0, 1)); }},
        {"the image's colour", [&] { image->SetColor(Color(0, 1, 0, 0.5f)); }},
        {"the group fades", [&] { group->SetAlpha(0.25f); }},
        {"another parent, world place kept", [&] { image->rectTransform()->SetParent(other); }},
        {"another parent, local values kept", [&] { textRect->SetParent(other, false); }},
    };
    for (const auto& change : changes) {
        change.apply();
        // A whole frame runs between the change and the build, as in the running program, so that
        // kept data has a chance to go stale.
        runtime.Step(1.0 / 60);
        const DrawList list = Build();
        ASSERT_EQ(Quads(list), 2) << change.what;
        // The corners come in the same order as the quad's vertices. All four are compared because
        // the parent is turned by 30 degrees from the fifth change on.
        const auto corners = image->rectTransform()->GetWorldCorners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(list.vertices[i].position.x, corners[i].x, 1e-3f) << change.what << ", corner " << i;
            EXPECT_NEAR(list.vertices[i].position.y, corners[i].y, 1e-3f) << change.what << ", corner " << i;
        }
        const Color imageColor = image->color().WithAlpha(image->color().a * group->alpha());
        EXPECT_EQ(list.vertices[0].color, imageColor) << change.what;
        // The glyph's ink box in the text's own space, placed by the text's world matrix.
        const auto& glyph = text->textInfo().characterInfo.at(0);
        const auto world = textRect->localToWorldMatrix();
        // The glyph box is in the text's own units, so the matrix brings in the move, turn and
        // scale of the parents. Vertex 4 is the first of the second quad.
        const Vector2 bottomLeft = world.MultiplyPoint(glyph.bottomLeft).xy();
        EXPECT_NEAR(list.vertices[4].position.x, bottomLeft.x, 0.05f) << change.what;
        EXPECT_NEAR(list.vertices[4].position.y, bottomLeft.y, 0.05f) << change.what;
        EXPECT_EQ(list.vertices[4].color, text->color().WithAlpha(text->color().a * group->alpha()))
            << change.what;
    }
}
