#pragma once
// Quiz: every word of a level answers a question. The questions are asked in the level's word
// order, the board accepts only the current answer, its letters fly into the answer line and every
// hidden letter there releases a coin; the last answer ends the level, whose words count double.
#include <vector>

#include "Gameplay/Gameplay.h"
#include "Gameplay/QuizGameplay/QuestionField.h"

class QuizGameplay : public Gameplay {
public:
    // Designer value.
    engine::Handle<QuestionField> questionField;

    // Starts or resumes the level at its first answer not yet found.
    void Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                    GameplayPanel* newGameplayPanel) override;
    // Only the current answer is accepted; after the level end nothing is.
    void OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo) override;
    void LevelEnd() override;
    void UseHint() override;
    bool CanUseHint() override;

private:
    // Each kept word's position in the level's list, which is the key of its question: the base
    // leaves out a word its grid does not hold, and the words after it keep their own questions.
    static std::vector<int> QuestionPositions(const Level& level, const std::vector<Word>& words);
    void AskCurrentQuestion(bool animation);
    void FlyToAnswer(const GameField::SelectionInfo& selectionInfo);
    int WordCount() const { return static_cast<int>(words->size()); }

    int wordIndex = 0;
    std::vector<int> questionPositions;
};
