/*
 * Builds the Quiz screen on the shared mode frame, with the question and answer labels in the
 * white panel and the question's number in the top bar. The root object carries both
 * QuestionField, which holds the labels and their settings, and QuizGameplay, which points to it.
 * SetUpMode comes last because it takes the gameplay component together with the frame and the
 * pill.
 */
#include "scenes/QuizTemplate.h"

#include "Gameplay/QuizGameplay/QuestionField.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "scenes/GameplayScreen.h"
#include "scenes/ModeLayout.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using namespace ModeLayout;
using UiBuild::Anchored;

// The question fills the panel's upper part, the answer line its lower part.
constexpr float QuestionTop = 22;
constexpr float QuestionHeight = 176;
constexpr float QuestionFontSize = 52;
constexpr float QuestionMinFontSize = 34;
constexpr float AnswerBottom = 22;
constexpr float AnswerHeight = 100;
constexpr float AnswerFontSize = 80;
constexpr Color AnswerColor{0.10f, 0.38f, 0.82f, 1};
constexpr const char* MissingQuestionText = "Найдите на поле загаданное слово";

}  // namespace

Gameplay* CreateQuizGameplay(RectTransform* parent) {
    return engine::Instantiate([parent] {
        Frame frame = CreateFrame("QuizGameplay", parent);
        auto* object = frame.root->gameObject();
        auto* field = object->AddComponent<QuestionField>();
        RectTransform* pill = nullptr;
        // Returns the text and hands back its pill, which SetUpMode later takes as the level
        // label, so the white backing goes with the number.
        field->questionNumText = CreateTopBarLabel(frame.root, &pill);

        auto* question = Anchored("Question", frame.panel, {0.5f, 1}, {0.5f, 1}, {0, -QuestionTop},
                                  {ContentWidth - 2 * PanelPadding, QuestionHeight});
        field->questionText = UiBuild::Label(question, "", QuestionFontSize, UiBuild::Ink);
        field->maxQuestionFontSize = QuestionFontSize;
        field->minQuestionFontSize = QuestionMinFontSize;
        field->missingQuestionText = MissingQuestionText;
        // Anchored to the panel's bottom edge, so the positive offset lifts it, while the question
        // hangs from the top by a negative one.
        auto* answer = Anchored("Answer", frame.panel, {0.5f, 0}, {0.5f, 0}, {0, AnswerBottom},
                                {ContentWidth - 2 * PanelPadding, AnswerHeight});
        field->answerText = UiBuild::Label(answer, "", AnswerFontSize, AnswerColor);
        field->answerText->SetWordWrapping(false);

        auto* quiz = object->AddComponent<QuizGameplay>();
        quiz->questionField = field;
        SetUpMode(*quiz, frame, pill)->winStripeWords = WonStripeWords;
        // The cast makes the lambda return the base pointer this function promises.
        return static_cast<Gameplay*>(quiz);
    });
}

}  // namespace Scenes
