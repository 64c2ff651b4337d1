// A wrapped text narrowed to even lines, with the fixed font: at size 10 a letter advances 5
// units and a space 2.5, so the breaks can be worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "scenes/BalancedLines.h"
#include "scenes/UiBuild.h"

namespace {

class BalancedLinesTest : public uitest::UiTest {
protected:
    BalancedLinesTest() {
        rect = UiBuild::Box("Text", canvasRect, {0, 0}, {65, 50});
        text = UiBuild::Label(rect, "", 10);
        text->SetFont(&font);
        rect->gameObject()->AddComponent<BalancedLines>();
    }

    uitest::FixedFont font;
    engine::RectTransform* rect = nullptr;
    engine::Text* text = nullptr;
};

// The words on the last line.
std::string LastLine(engine::Text& text) {
    std::string line;
    for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo)
        if (c.lineNumber == text.textInfo().lineCount - 1) line += static_cast<char>(c.character);
    return line;
}

TEST_F(BalancedLinesTest,
       TheBoxNarrowsAboutItsMiddleToTheLeastWidthThatKeepsTheLinesAndMeasuresEachTextAfresh) {
    const struct {
        const char* text;
        int lines;
        const char* lastLine;
        float width;  // the narrowed width, to within half a unit
    } cases[] = {
        // 65 wide, the first line takes three words and leaves the fourth alone.
        {"aaaa aaaa aaaa bb", 2, "aaaa bb", 42.5f},
        // One line: nothing to even out.
        {"aa bb", 1, "aa bb", 65},
        // Five words need the whole width for two lines: measured from the full width again,
        // not from the narrowed one.
        {"aaaa aaaa aaaa aaaa aaaa", 2, "aaaa aaaa", 65},
    };
    const float middle = rect->position().x;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        runtime.Step(1.0 / 60);
        EXPECT_EQ(text->textInfo().lineCount, c.lines);
        EXPECT_EQ(LastLine(*text), c.lastLine);
        EXPECT_NEAR(rect->rect().width, c.width, 0.5f);
        EXPECT_FLOAT_EQ(rect->position().x, middle);
    }
}

}  // namespace
