#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using engine::Color;
using engine::HorizontalAlignment;
using engine::Text;
using engine::TextCharacterInfo;
using engine::Vector3;
using engine::VerticalAlignment;

namespace {

// Texts at font size 10 with the fixed font: a letter advances 5 units with ink from 0.5 to 4.5
// across and 0 to 7 up, a space advances 2.5, the ascent is 8, the descent 2, lines are 12 apart.
class TextTest : public uitest::UiTest {
protected:
    TextTest() {
        auto coin = std::make_shared<engine::Sprite>();
        coin->name = "coin";
        coin->texture =
            engine::Textures::Register(std::make_shared<engine::Image>(20, 10), "text test sprites");
        coin->pixelRect = {0, 0, 20, 10};
        // 0.8 em tall, 0.1 em below the baseline, 0.2 em of room on either side.
        engine::SpriteAssets::Register("TextTests", {{coin, 0.8f, -0.1f, 0.2f}});
    }

    // A text whose rectangle runs from (0, 0) to (width, height) in its own space.
    Text* MakeText(const std::string& content, float width = 100, float height = 50) {
        auto* rect = Box("text", {200, 300}, {width, height});
        auto* text = rect->gameObject()->AddComponent<Text>();
        text->SetFont(&font);
        text->SetFontSize(10);
        text->SetSpriteAsset("TextTests");
        text->SetText(content);
        return text;
    }
    static engine::DrawList Draw() {
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        return list;
    }
    static std::u32string Characters(Text& text) {
        std::u32string out;
        for (const auto& c : text.textInfo().characterInfo) out += c.character;
        return out;
    }

    uitest::FixedFont font;
};

void ExpectBox(const TextCharacterInfo& c, float left, float bottom, float right, float top) {
    EXPECT_NEAR(c.bottomLeft.x, left, 1e-3f);
    EXPECT_NEAR(c.bottomLeft.y, bottom, 1e-3f);
    EXPECT_NEAR(c.topRight.x, right, 1e-3f);
    EXPECT_NEAR(c.topRight.y, top, 1e-3f);
}

}  // namespace

TEST_F(TextTest, LettersAndSpacesAreLaidOutFromTheTopLeftWithKerning) {
    Text* text = MakeText("AB VA");
    const auto& info = text->textInfo();
    ASSERT_EQ(info.characterCount, 5);
    EXPECT_EQ(info.lineCount, 1);
    // First baseline: the top (50) less the ascent (8).
    ExpectBox(info.characterInfo[0], 0.5f, 42, 4.5f, 49);
    ExpectBox(info.characterInfo[1], 5.5f, 42, 9.5f, 49);
    // A space is one character with no ink: its box sits on the pen.
    ExpectBox(info.characterInfo[2], 10, 42, 10, 42);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_NEAR(info.characterInfo[3].origin, 12.5f, 1e-3f);
    // "VA" does not kern, "AV" would.
    EXPECT_NEAR(info.characterInfo[4].origin, 17.5f, 1e-3f);
    for (const auto& c : info.characterInfo) EXPECT_EQ(c.baseLine, 42);

    text->SetText("AV");
    EXPECT_NEAR(text->textInfo().characterInfo[1].origin, 4, 1e-3f);
}

TEST_F(TextTest, TagsAreNoCharactersAndSpritesAreOne) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string characters;
    };
    const Case cases[] = {
        {"colour tags", "<color=#FF000080>A</color>B", U"AB"},
        {"six-digit colour, nested", "<color=#00FF00>A<color=#0000FFFF>B</color>C</color>", U"ABC"},
        {"inline sprite", "A<sprite index=0>B", U"A\uFFFCB"},
        {"sprite missing from the set still takes its place", "<sprite index=7>", U"\uFFFC"},
        {"unknown tags stay text", "<b>x", U"<b>x"},
        {"malformed colour stays text", "<color=red>x", U"<color=red>x"},
        {"unclosed bracket", "a<b", U"a<b"},
        {"line break", "A\nB", U"A\nB"},
        {"Cyrillic", "ЛЕС", U"ЛЕС"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text* text = MakeText(c.text);
        EXPECT_EQ(Characters(*text), c.characters);
        EXPECT_EQ(text->textInfo().characterCount, static_cast<int>(c.characters.size()));
        text->gameObject()->SetActive(false);
    }
    Text* plain = MakeText("<color=#FF0000>A</color>");
    plain->SetRichText(false);
    EXPECT_EQ(Characters(*plain), U"<color=#FF0000>A</color>");
}

TEST_F(TextTest, AWordListLineWithCoinsHasTheGeometryTheFlyingLettersNeed) {
    // Two words: a found one, then one whose middle letters are coins.
    Text* text = MakeText(
        "<color=#00FF00FF>СОН</color> <color=#FFFFFF7F>Л<sprite index=0><sprite index=0>С</color>", 200);
    const auto& info = text->textInfo();
    ASSERT_EQ(info.characterCount, 8);
    EXPECT_EQ(info.characterInfo[3].character, U' ');
    EXPECT_EQ(info.characterInfo[4].character, U'Л');
    ASSERT_TRUE(info.characterInfo[5].isSprite);
    ASSERT_TRUE(info.characterInfo[6].isSprite);
    // Each coin is one character: its picture's shape, 8 tall from 1 below the baseline, with
    // 2 of room on either side.
    EXPECT_NEAR(info.characterInfo[5].origin, 22.5f, 1e-3f);
    ExpectBox(info.characterInfo[5], 24.5f, 41, 24.5f + 16, 49);
    ExpectBox(info.characterInfo[6], 44.5f, 41, 44.5f + 16, 49);
    EXPECT_NEAR(info.characterInfo[7].origin, 62.5f, 1e-3f);
    // So no box touches the next one's.
    for (std::size_t i = 4; i + 1 < info.characterInfo.size(); ++i)
        EXPECT_GT(info.characterInfo[i + 1].bottomLeft.x - info.characterInfo[i].topRight.x, 2) << i;
}

TEST_F(TextTest, AlignmentPlacesTheInkOfEachLine) {
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float firstOrigin, baseline;
    };
    // "AB " is 10 wide without its trailing space; one line block is 8 + 2 = 10 high.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, 42},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 45, 22},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 90, 2},
    };
    for (const auto& c : cases) {
        Text* text = MakeText("AB ");
        text->SetAlignment(c.horizontal, c.vertical);
        const auto& info = text->textInfo();
        EXPECT_NEAR(info.characterInfo[0].origin, c.firstOrigin, 1e-3f);
        EXPECT_NEAR(info.characterInfo[0].baseLine, c.baseline, 1e-3f);
        text->gameObject()->SetActive(false);
    }
    // The rectangle's own space is relative to its pivot.
    Text* centred = MakeText("A");
    centred->rectTransform()->SetPivot({0.5f, 0.5f});
    EXPECT_NEAR(centred->textInfo().characterInfo[0].origin, -50, 1e-3f);
    EXPECT_NEAR(centred->textInfo().characterInfo[0].baseLine, 17, 1e-3f);
}

TEST_F(TextTest, WrappingBreaksAtSpacesOrInsideWordsTooLongForALine) {
    Text* text = MakeText("AAAA BBBB", 30, 100);
    auto info = text->textInfo();
    ASSERT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.characterInfo[4].lineNumber, 0) << "the space stays at the end of the first line";
    EXPECT_EQ(info.characterInfo[5].lineNumber, 1);
    EXPECT_NEAR(info.characterInfo[5].origin, 0, 1e-3f);
    EXPECT_NEAR(info.characterInfo[5].baseLine, 92 - 12, 1e-3f);

    // Two letters fit in 12 units, a third does not.
    text->rectTransform()->SetSizeDelta({12, 100});
    text->SetText("AAAAAAA");
    info = text->textInfo();
    EXPECT_EQ(info.lineCount, 4);
    EXPECT_EQ(info.characterInfo[2].lineNumber, 1);
    EXPECT_EQ(info.characterInfo[6].lineNumber, 3);

    // A no-break space is no place to break: the line breaks at the space before it.
    text->rectTransform()->SetSizeDelta({30, 100});
    text->SetText("A BBB\u00A0CC");
    info = text->textInfo();
    ASSERT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.characterInfo[2].lineNumber, 1);
    EXPECT_EQ(info.characterInfo[6].lineNumber, 1);

    text->SetWordWrapping(false);
    EXPECT_EQ(text->textInfo().lineCount, 1);

    text->SetText("A\n\nB");
    EXPECT_EQ(text->textInfo().lineCount, 3);
    EXPECT_EQ(text->textInfo().characterInfo[3].lineNumber, 2);
}

TEST_F(TextTest, TruncationHidesTheLinesThatDoNotFit) {
    Text* text = MakeText("A\nB\nC", 100, 25);
    EXPECT_TRUE(text->textInfo().characterInfo[4].isVisible);
    text->SetOverflowMode(engine::TextOverflow::Truncate);
    const auto& info = text->textInfo();
    EXPECT_TRUE(info.characterInfo[0].isVisible);
    // The second line's descent reaches 25 - 8 - 12 - 2 = 3, still inside; the third is out.
    EXPECT_TRUE(info.characterInfo[2].isVisible);
    EXPECT_FALSE(info.characterInfo[4].isVisible);
}

TEST_F(TextTest, GeometryFollowsTheTextTheSizeAndTheRectangleButNotTheScreen) {
    Text* text = MakeText("AAAA BBBB", 100, 50);
    EXPECT_EQ(text->textInfo().lineCount, 1);
    text->rectTransform()->SetSizeDelta({30, 50});
    EXPECT_EQ(text->textInfo().lineCount, 2);
    text->SetFontSize(20);
    EXPECT_NEAR(text->textInfo().characterInfo[0].topRight.y, 50 - 16 + 14, 1e-3f);

    const auto before = text->textInfo().characterInfo;
    engine::UI::SetScreenSize({540, 960});
    text->ForceMeshUpdate();
    const auto& after = text->textInfo().characterInfo;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].bottomLeft, before[i].bottomLeft);
}

TEST_F(TextTest, GlyphsAreDrawnAtTheirPixelSizeOnScreenInTheirColours) {
    Text* text = MakeText("<color=#FF000080>A</color>B A");
    text->SetColor({1, 1, 1, 0.5f});
    engine::DrawList list = Draw();
    // Three letters; the space draws nothing.
    ASSERT_EQ(list.indices.size(), 18u);
    EXPECT_EQ(font.lastPixelSize, 10);
    // The first glyph's bitmap lies on its ink box, moved to the text's place on screen.
    EXPECT_NEAR(list.vertices[0].position.x, 200.5f, 1e-3f);
    EXPECT_NEAR(list.vertices[0].position.y, 342, 1e-3f);
    EXPECT_NEAR(list.vertices[2].position.y, 349, 1e-3f);
    // A tag's colour takes the text's transparency along.
    EXPECT_EQ(list.vertices[0].color, (Color{1, 0, 0, 128.0f / 255 * 0.5f}));
    EXPECT_EQ(list.vertices[4].color, (Color{1, 1, 1, 0.5f}));

    // At half the screen the glyphs are in the same place at once, and rasterised at half the
    // pixel size from the next frame on, when the size held.
    engine::UI::SetScreenSize({540, 960});
    for (int frame = 0; frame < 2; ++frame) {
        list = Draw();
        EXPECT_NEAR(list.vertices[0].position.x, 100.25f, 1e-3f);
        EXPECT_NEAR(list.vertices[2].position.y, 174.5f, 1e-3f);
    }
    EXPECT_EQ(font.lastPixelSize, 5);
}

// A text scaled a little more every frame (a shrink or a pop-in) is not rasterised again at every
// size it passes, yet its glyphs lie where its layout puts them; once the scale holds, the glyphs
// are made at the size drawn, as for a still text.
TEST_F(TextTest, AScaleTweenDoesNotRasteriseAtEverySizeAndTheStillTextIsSharp) {
    Text* text = MakeText("AB", 200);
    text->SetFontSize(100);
    auto* rect = text->rectTransform();
    const struct {
        const char* what;
        float from, to;
        std::size_t mostSizes;
    } tweens[] = {{"shrinking", 1, 0.2f, 1}, {"growing", 0.05f, 1, 12}};
    for (const auto& tween : tweens) {
        SCOPED_TRACE(tween.what);
        rect->SetLocalScale(engine::Vector3::One() * tween.from);
        Draw();
        Draw();
        font.pixelSizes.clear();
        constexpr int Frames = 40;
        for (int frame = 1; frame <= Frames; ++frame) {
            const float scale = tween.from + (tween.to - tween.from) * float(frame) / Frames;
            rect->SetLocalScale(engine::Vector3::One() * scale);
            const engine::DrawList list = Draw();
            // The first glyph's ink runs from x 5 to 45 of the text's rectangle, scaled about its
            // corner at (200, 300).
            ASSERT_EQ(list.vertices.size(), 8u);
            EXPECT_NEAR(list.vertices[0].position.x, 200 + 5 * scale, 0.01f);
            EXPECT_NEAR(list.vertices[2].position.x, 200 + 45 * scale, 0.01f);
        }
        EXPECT_LE(font.pixelSizes.size(), tween.mostSizes);
        Draw();
        EXPECT_EQ(font.lastPixelSize, static_cast<int>(std::lround(100 * tween.to)));
    }
}

TEST_F(TextTest, InlineSpritesKeepTheirColoursAndOnlyTakeTheTextsTransparency) {
    Text* text = MakeText("<color=#00FF00>A<sprite index=0></color>");
    text->SetColor({1, 1, 1, 0.25f});
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& spriteVertex = list.vertices[4];
    EXPECT_EQ(spriteVertex.color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(list.commands[1].texture, engine::SpriteAssets::Find("TextTests", 0).sprite->texture);
}
