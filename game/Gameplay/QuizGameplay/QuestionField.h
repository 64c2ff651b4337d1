#pragma once
// The Quiz question area: the question's number, the question, and its answer with some letters
// shown as coin icons; where each character of the answer line lies, for the letters that fly in
// and the coins they release; and the change to the next question once an answer is found.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/GameField/Word.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class QuestionField : public engine::Component {
public:
    // Hidden letters by answer length, from one letter.
    static constexpr std::array<int, 12> hiddenLettersPerChar{0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7};

    // Designer values.
    engine::Handle<engine::Text> questionNumText;
    engine::Handle<engine::Text> questionText;
    engine::Handle<engine::Text> answerText;
    // Shown in place of a question the question table lacks, so the level stays playable.
    std::string missingQuestionText;
    // The question takes the largest whole size in this range at which it fits its rectangle with
    // no word broken across lines.
    float maxQuestionFontSize = 52;
    float minQuestionFontSize = 34;

    static int GetAmountOfHiddenLetters(int wordLength);

    // Shows question `answerIndex` of Quiz level `levelIndex` with `word` as its answer; the
    // word's hidden-letter order is made here the first time it is shown. With `animation` the
    // found answer is first shown in full, then the new question fades in.
    void SetQuestion(Word& word, int levelIndex, int answerIndex, bool animation);

    // One entry per character of the answer line: true where it shows a coin.
    const std::vector<bool>& CoinPositions() const { return CoinPositions_; }
    const std::u16string& lastAnswer() const { return lastAnswer_; }

    // Where a flying letter lands: the left edge of the character on its baseline, in world
    // space. An index past the line's end stands for its last character.
    engine::Vector3 GetLetterWorldPosition(int letterIndex);
    // Where a coin starts: the middle of the character's box, in world space.
    engine::Vector3 GetLetterMiddlePoint(int letterIndex);
    // The character's height in the text's own units.
    float GetLetterHeight(int letterIndex);
    float GetFontSize() const;
    engine::Color GetColor() const;

private:
    // The question text, or none (logged) when the table lacks it.
    std::optional<std::string> LookUpQuestion(int levelIndex, int answerIndex) const;
    std::string QuestionOrStandIn(int levelIndex, int answerIndex) const;
    void ShowQuestion(const std::string& question);
    bool QuestionFits();
    // The answer upper-cased with its hidden letters as coin icons; sets CoinPositions.
    std::string MaskAnswer(Word& word);
    const engine::TextCharacterInfo* Character(int letterIndex);

    std::u16string lastAnswer_;
    std::vector<bool> CoinPositions_;
};
