// The word list: the exact line of coloured words with coin icons, the hidden letters by word
// length, and a line that fits its panel for every shipped level and the longest the level
// generator makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "Gameplay/Classic/WordList.h"
#include "engine/text/Utf.h"
#include "game/Gameplay/Classic/ClassicFixture.h"

namespace {

// The small print of the designer's brief: no text goes below it while a larger size fits.
constexpr float SmallPrint = 34;

Word MakeWord(const char* text) { return Word{engine::ToUtf16(text), std::vector<engine::Vector2Int>{{0, 0}}}; }

WordArray Array(std::vector<Word> words) { return std::make_shared<std::vector<Word>>(std::move(words)); }

class WordListTest : public ::testing::Test {
protected:
    // A fresh list from the Classic template, never drawn yet.
    WordList& FreshList() {
        if (made) engine::Object::Destroy(made->gameObject());
        made = Scenes::CreateClassicGameplay(game.gameplayParent);
        game.advance(GameplayHarness::FrameTime);
        return *dynamic_cast<ClassicGameplay*>(made)->wordList;
    }

    GameplayHarness game;
    Gameplay* made = nullptr;
};

TEST_F(WordListTest, TheLineColoursEachWordAndShowsHiddenLettersAsCoins) {
    WordList& list = FreshList();
    list.unlockedColor = {0, 1, 0, 1};
    list.defaultColor = {1, 1, 1, 0.5f};
    Word son = MakeWord("сон");
    son.isUnlocked = true;
    Word les = MakeWord("лес");
    les.hidden = true;
    les.hiddenLetters = std::vector<int>{1, 0, 2};
    const WordArray words = Array({son, les});
    list.UpdateTextField(words, "Природа");

    EXPECT_EQ(list.wordsText->text(),
              "<color=#00FF00FF>СОН</color> <color=#FFFFFF7F>Л<sprite index=0>С</color>");
    EXPECT_EQ(list.themeText->text(), "ПРИРОДА");
    EXPECT_EQ(list.wordStartIndexes(), (std::vector<int>{0, 4}));
    EXPECT_EQ(list.CoinPositions(), (std::vector<std::vector<bool>>{{false, false, false}, {false, true, false}}));

    // Found, the word shows all its letters; its coin positions stay those of its masked form.
    (*words)[1].isUnlocked = true;
    list.UpdateTextField(words, "Природа");
    EXPECT_EQ(list.wordsText->text(), "<color=#00FF00FF>СОН</color> <color=#00FF00FF>ЛЕС</color>");
    EXPECT_EQ(list.CoinPositions()[1], (std::vector<bool>{false, true, false}));
}

TEST_F(WordListTest, AHiddenWordHidesLettersByItsLengthAndKeepsTheirOrderForAResume) {
    struct Case {
        const char* word;
        int coins;
    };
    for (const Case c : {Case{"я", 0}, Case{"ёж", 1}, Case{"кот", 1}, Case{"бобер", 2}, Case{"велосипед", 4},
                         Case{"путешествие", 6}, Case{"велосипедист", 6}, Case{"достопримечательность", 6}}) {
        WordList& list = FreshList();
        Word word = MakeWord(c.word);
        word.hidden = true;
        const WordArray words = Array({word});
        list.UpdateTextField(words, "Тема");
        const std::vector<bool>& coins = list.CoinPositions()[0];
        EXPECT_EQ(std::count(coins.begin(), coins.end(), true), c.coins) << c.word;
        ASSERT_TRUE((*words)[0].hiddenLetters) << "the order is stored with the word";
        EXPECT_EQ((*words)[0].hiddenLetters->size(), engine::ToUtf16(c.word).size());
        for (std::size_t i = 0; i < coins.size(); ++i) {
            const auto& order = *(*words)[0].hiddenLetters;
            const bool hidden = std::find(order.begin(), order.begin() + c.coins, static_cast<int>(i)) !=
                                order.begin() + c.coins;
            EXPECT_EQ(coins[i], hidden) << c.word << " letter " << i;
        }
    }
}

// Every character of the line lies inside the text's rectangle, no word is broken across lines,
// and the size stays at the small print or above while that fits.
class FitTest : public WordListTest {
protected:
    struct Fit {
        float fontSize;
        int lines;
    };

    Fit CheckFits(std::vector<Word> levelWords, const std::string& theme, const std::string& what) {
        // The two longest words hidden: coins are wider than letters.
        std::vector<std::size_t> order(levelWords.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return levelWords[a].word.size() > levelWords[b].word.size(); });
        for (std::size_t i = 0; i < std::min<std::size_t>(2, order.size()); ++i) levelWords[order[i]].hidden = true;

        WordList& list = FreshList();
        list.UpdateTextField(Array(levelWords), theme);
        ExpectInside(*list.wordsText, what + " words");
        ExpectInside(*list.themeText, what + " theme");
        const engine::TextInfo& info = list.wordsText->textInfo();
        for (std::size_t w = 0; w < levelWords.size(); ++w) {
            const int start = list.wordStartIndexes()[w];
            const int end = start + static_cast<int>(levelWords[w].word.size()) - 1;
            EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(start)].lineNumber,
                      info.characterInfo[static_cast<std::size_t>(end)].lineNumber)
                << what << ": word " << w << " broken across lines";
        }
        return {list.GetFontSize(), info.lineCount};
    }

    static void ExpectInside(engine::Text& text, const std::string& what) {
        const engine::Rect area = engine::GetRectTransform(text.gameObject())->rect();
        const float ascent = text.font().Ascent() * text.fontSize();
        const float descent = text.font().Descent() * text.fontSize();
        for (const engine::TextCharacterInfo& c : text.textInfo().characterInfo) {
            if (!c.isVisible) continue;
            EXPECT_GE(c.bottomLeft.x, area.x - 0.5f) << what;
            EXPECT_LE(c.topRight.x, area.x + area.width + 0.5f) << what;
            EXPECT_GE(c.baseLine - descent, area.y - 0.5f) << what;
            EXPECT_LE(c.baseLine + ascent, area.y + area.height + 0.5f) << what;
        }
    }

    static std::vector<Word> WordsOf(const Level& level) {
        std::vector<Word> words;
        for (const Level::Word& w : level.Words) words.push_back(Word{w.wordText, w.letterIndexes});
        return words;
    }

    // `count` words of `length` letters, all different.
    static std::vector<Word> LongWords(int count, int length) {
        std::vector<Word> words;
        const std::u16string letters = u"абвгдежзиклмнопрстуфхцчшщэюя";
        for (int i = 0; i < count; ++i) {
            std::u16string text;
            for (int k = 0; k < length; ++k) text += letters[static_cast<std::size_t>((i * 7 + k * 3) % letters.size())];
            words.push_back(Word{text, std::vector<engine::Vector2Int>{{0, 0}}});
        }
        return words;
    }
};

TEST_F(FitTest, EveryShippedLevelsListFitsItsPanelAtTheSmallPrintOrLarger) {
    std::vector<std::string> addresses{"Levels/Tutorial.json"};
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FENDRA_ASSETS_DIR) / "Levels/Classic"))
        addresses.push_back("Levels/Classic/" + entry.path().filename().string());
    ASSERT_GE(addresses.size(), 60u);
    for (const std::string& address : addresses) {
        const Level level = GameplayHarness::ShippedLevel(address);
        const Fit fit = CheckFits(WordsOf(level), level.Name.value_or(""), address);
        EXPECT_GE(fit.fontSize, SmallPrint) << address;
    }
}

// The generator's largest Classic levels hold ten words of up to eleven letters; its word lists
// allow twelve letters, and a level of twelve such words still fits, smaller.
TEST_F(FitTest, TheLongestListsTheGeneratorCanMakeStillFit) {
    const Fit largestTier = CheckFits(LongWords(10, 11), "Наука и техника", "ten of eleven");
    EXPECT_GE(largestTier.fontSize, SmallPrint);
    const Fit beyond = CheckFits(LongWords(12, 12), "Наука и техника", "twelve of twelve");
    EXPECT_LE(beyond.fontSize, largestTier.fontSize);
    EXPECT_GE(beyond.lines, largestTier.lines);
}

TEST_F(FitTest, AShortListKeepsTheLargestSize) {
    const Fit fit = CheckFits({MakeWord("кот"), MakeWord("дом")}, "Дом", "two words");
    EXPECT_EQ(fit.fontSize, dynamic_cast<ClassicGameplay*>(made)->wordList->maxWordsFontSize);
    EXPECT_EQ(fit.lines, 1);
}

}  // namespace
