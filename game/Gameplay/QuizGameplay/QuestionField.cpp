/*
 * Shows one question at a time and tells where the characters of its answer line lie. SetQuestion
 * first masks the answer, which also refreshes the coin flags, then swaps the texts at once or
 * plays a timed reveal and fade. Both ways end in ShowQuestion, which shrinks the font until the
 * question fits. The position getters go through Character and measure the answer line as it
 * stands at the call, so during the reveal they still describe the old answer.
 */
#include "Gameplay/QuizGameplay/QuestionField.h"

#include <algorithm>

#include "Levels/QuestionDataBase.h"
#include "Utils/Extensions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float FoundAnswerDelay = 1.0f;
constexpr float FoundAnswerHold = 0.75f;
constexpr float Fade = 0.25f;

// A stored order fits when it is a shuffle of the word's own positions.
bool FitsWord(const std::vector<int>& order, std::size_t length) {
    if (order.size() != length) return false;
    std::vector<bool> seen(length, false);
    for (const int position : order) {
        // The range test comes first because position indexes `seen`. For length 3, {2, 0, 1}
        // passes, {0, 0, 1} fails on the repeat and {0, 1, 3} on the range.
        if (position < 0 || static_cast<std::size_t>(position) >= length ||
            seen[static_cast<std::size_t>(position)])
            return false;
        seen[static_cast<std::size_t>(position)] = true;
    }
    return true;
}

}  // namespace

int QuestionField::GetAmountOfHiddenLetters(int wordLength) {
    // Length 5 reads index 4 and hides 3 letters. Lengths above 12 use the last entry, 7; length 0
    // uses the first, 0.
    return hiddenLettersPerChar[static_cast<std::size_t>(
        std::clamp(wordLength - 1, 0, static_cast<int>(hiddenLettersPerChar.size()) - 1))];
}

void QuestionField::SetQuestion(Word& word, int levelIndex, int answerIndex, bool animation) {
    questionNumText->SetText(engine::Format("Вопрос {0}", answerIndex + 1));
    // Runs at once even with animation: CoinPositions then describes the new answer while the line
    // still shows the old one, so a caller who needs the old flags must read them before this
    // call.
    const std::string masked = MaskAnswer(word);
    // Copied because the last callback runs after this call has returned, when the caller's `word`
    // may have changed.
    const std::u16string answer = word.word;
    if (!animation) {
        ShowQuestion(QuestionOrStandIn(levelIndex, answerIndex));
        answerText->SetText(masked);
        lastAnswer_ = answer;
        return;
    }
    engine::Text* question = questionText.get();
    engine::Text* answerLine = answerText.get();
    auto change = engine::Tweens::NewSequence();
    // The full answer appears after 1 s and stays for 0.75 s; the texts are swapped 2 s after the
    // start, once both have faded out.
    change.AppendInterval(FoundAnswerDelay)
        .AppendCallback(
            [this] { answerText->SetText(engine::ToUtf8(engine::Culture::Current().ToUpper(lastAnswer_))); })
        .AppendInterval(FoundAnswerHold)
        .Append(engine::DOFade(question, 0, Fade))
        .Join(engine::DOFade(answerLine, 0, Fade))
        .AppendCallback([this, levelIndex, answerIndex, masked] {
            ShowQuestion(QuestionOrStandIn(levelIndex, answerIndex));
            answerText->SetText(masked);
        })
        .Append(engine::DOFade(question, 1, Fade))
        .Join(engine::DOFade(answerLine, 1, Fade))
        .AppendCallback([this, answer] { lastAnswer_ = answer; })
        .SetTarget(this);
}

std::string QuestionField::MaskAnswer(Word& word) {
    if (word.hiddenLetters && !FitsWord(*word.hiddenLetters, word.word.size())) {
        engine::Log::Warning(
            engine::Format("The hidden letters saved for \"{0}\" do not fit it; new ones are drawn",
                           engine::ToUtf8(word.word)));
        word.hiddenLetters.reset();
    }
    const std::u16string asterisks =
        engine::Culture::Current().ToUpper(Extensions::ReplaceLettersWithAsterisks(
            word.word, GetAmountOfHiddenLetters(static_cast<int>(word.word.size())), word.hiddenLetters));
    // Read while a hidden letter is still a single asterisk, so the flags keep the answer's own
    // indexes; the coin icons go in afterwards.
    CoinPositions_ = Extensions::GetAsterisksPositions(asterisks);
    return engine::ToUtf8(Extensions::ReplaceAsterisksWithCoins(asterisks));
}

std::optional<std::string> QuestionField::LookUpQuestion(int levelIndex, int answerIndex) const {
    try {
        const auto& table = QuestionDataBase::Questions();
        const auto level = table.find(levelIndex);
        // An unknown level, an index outside its list and a null reference in the table all end as
        // nullopt, which QuestionOrStandIn turns into missingQuestionText.
        if (level != table.end() && answerIndex >= 0 &&
            static_cast<std::size_t>(answerIndex) < level->second.questions.size())
            return level->second.questions[static_cast<std::size_t>(answerIndex)].QuestionText;
    } catch (const engine::NullReferenceError& error) {
        engine::Log::Error(error.what());
    }
    return std::nullopt;
}

std::string QuestionField::QuestionOrStandIn(int levelIndex, int answerIndex) const {
    if (auto question = LookUpQuestion(levelIndex, answerIndex)) return *question;
    engine::Log::Warning(engine::Format("Quiz level {0} has no question {1}; the answer is asked without it",
                                        levelIndex + 1, answerIndex + 1));
    return missingQuestionText;
}

void QuestionField::ShowQuestion(const std::string& question) {
    questionText->SetText(question);
    float size = maxQuestionFontSize;
    questionText->SetFontSize(size);
    // With the default range the sizes 52 down to 35 are tested in turn, and 34 is kept even if
    // the text does not fit. The max keeps a fractional size from stepping below the minimum.
    while (size > minQuestionFontSize && !QuestionFits()) {
        size = std::max(size - 1, minQuestionFontSize);
        questionText->SetFontSize(size);
    }
}

bool QuestionField::QuestionFits() {
    const engine::TextInfo& info = questionText->textInfo();
    if (info.characterCount == 0) return true;
    const engine::Font& font = questionText->font();
    const float size = questionText->fontSize();
    // The metrics are scaled by the font size: the first line takes ascent plus descent, each
    // further one a line height. With 0.9, 0.3 and 1.2, three lines at size 50 need (1.2 + 2.4) *
    // 50 = 180.
    const float height =
        (font.Ascent() + font.Descent() + font.LineHeight() * static_cast<float>(info.lineCount - 1)) * size;
    if (height > engine::GetRectTransform(questionText->gameObject())->rect().height) return false;
    // A word too wide for a line would be cut inside; every word stays on one line.
    int wordLine = -1;
    // wordLine is the line on which the current word began, or -1 between words; a later character
    // of that word on another line means it was split.
    for (const engine::TextCharacterInfo& c : info.characterInfo) {
        const bool space = c.character == U' ' || c.character == U'\n';
        if (space)
            wordLine = -1;
        else if (wordLine == -1)
            wordLine = c.lineNumber;
        else if (c.lineNumber != wordLine)
            return false;
    }
    return true;
}

const engine::TextCharacterInfo* QuestionField::Character(int letterIndex) {
    const engine::TextInfo& info = answerText->textInfo();
    // With no characters there is nothing to clamp to, so the getters fall back to the text's own
    // position or to height 0. In a line of 6, index 9 gives character 5.
    if (info.characterInfo.empty()) return nullptr;
    return &info.characterInfo[static_cast<std::size_t>(
        std::clamp(letterIndex, 0, static_cast<int>(info.characterInfo.size()) - 1))];
}

engine::Vector3 QuestionField::GetLetterWorldPosition(int letterIndex) {
    auto* rect = engine::GetRectTransform(answerText->gameObject());
    const engine::TextCharacterInfo* c = Character(letterIndex);
    // Character coordinates are local to the text's rectangle and must be transformed. The
    // baseline, unlike the box bottom, is the same for letters with and without tails.
    return c ? rect->TransformPoint({c->bottomLeft.x, c->baseLine, 0}) : rect->position();
}

engine::Vector3 QuestionField::GetLetterMiddlePoint(int letterIndex) {
    auto* rect = engine::GetRectTransform(answerText->gameObject());
    const engine::TextCharacterInfo* c = Character(letterIndex);
    return c ? rect->TransformPoint((c->bottomLeft + c->topRight) * 0.5f) : rect->position();
}

float QuestionField::GetLetterHeight(int letterIndex) {
    const engine::TextCharacterInfo* c = Character(letterIndex);
    return c ? c->topRight.y - c->bottomLeft.y : 0;
}

float QuestionField::GetFontSize() const {
    return answerText->fontSize();
}

engine::Color QuestionField::GetColor() const {
    return answerText->color();
}
