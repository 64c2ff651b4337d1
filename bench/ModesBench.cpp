// Blitz and Quiz on shipped levels, headless: a Blitz frame right after a stage was cleared (the
// clock's update, the stage intro's tweens and the found word's letters in flight, layout and the
// draw list), and a Quiz question change (the answer masked, the question looked up and fitted
// to its box, and the frame that shows it).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../tests/game/Gameplay/ModeFixture.h"
#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Levels/QuestionDataBase.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "scenes/BlitzTemplate.h"
#include "scenes/FlierTemplates.h"
#include "scenes/QuizTemplate.h"

namespace {

std::string ShippedLevel(const std::string& address) {
    std::ifstream file(std::string(FENDRA_ASSETS_DIR) + "/" + address, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Frames {
public:
    void Draw() {
        engine::UI::BuildDrawList(list);
        renderer->Draw(list, engine::Color::White());
    }

    std::unique_ptr<engine::Renderer> renderer = engine::MakeHeadlessRenderer(1080, 1920);
    engine::DrawList list;
};

// As many letters as the cleared stage's last word, from the board's top row to the word label,
// the way a found word sends them.
void SendLetters(ModeFixture& play, BlitzWordsTimer& timer, int count) {
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 from = play.cellCenter({i, 0});
        FlyingLetter* letter =
            SpawnFlier<FlyingLetter>(&Scenes::CreateFlyingLetter, play.fliersParent, {from.x, from.y, 0});
        letter->DoFlyToLetter({.letter = "А",
                               .initialFontSize = 64,
                               .endFontSize = timer.GetFontSize(),
                               .endPos = timer.GetLetterWorldPosition(i),
                               .endColor = timer.GetColor()});
    }
}

void BM_BlitzFrameAfterAStage(benchmark::State& state) {
    ModeFixture play(GameplayType::Blitz,
                     {ShippedLevel("Levels/Blitz/120.json"), ShippedLevel("Levels/Blitz/119.json")}, 5);
    auto* blitz = play.spawn<BlitzGameplay>(Scenes::CreateBlitzGameplay);
    BlitzWordsTimer& timer = *blitz->wordsTimer;
    play.run_until([&] { return !timer.isInAnimation(); });
    const Level level = play.currentLevel();
    for (const Level::Word& word : level.Words)
        play.drag(word.letterIndexes->front(), word.letterIndexes->back());
    Frames frames;
    int frame = 0;
    for (auto _ : state) {
        // The letters land in 0.6 s and the intro lasts 10.2 s: both are started again when done.
        if (++frame % 36 == 0) {
            state.PauseTiming();
            if (!timer.isInAnimation()) timer.UpdateAndAnimateLevelNum(2, 22, false, 1.0f);
            SendLetters(play, timer, 6);
            state.ResumeTiming();
        }
        play.step();
        frames.Draw();
    }
    state.counters["fliers"] = double(play.fliersParent->childCount());
}
BENCHMARK(BM_BlitzFrameAfterAStage)->Unit(benchmark::kMicrosecond);

void BM_QuizQuestionChange(benchmark::State& state) {
    ModeFixture play(GameplayType::Quiz, {ShippedLevel("Levels/Quiz/060.json")}, 5);
    auto* quiz = play.spawn<QuizGameplay>(Scenes::CreateQuizGameplay);
    QuestionField& field = *quiz->questionField;
    // The longest question of the level and a short one, in turn, each a new answer to mask.
    const auto& questions = QuestionDataBase::Questions().at(19).questions;
    std::size_t longest = 0;
    for (std::size_t n = 1; n < questions.size(); ++n)
        if (questions[n].QuestionText.size() > questions[longest].QuestionText.size()) longest = n;
    const std::size_t other = longest == 0 ? 1 : 0;
    Frames frames;
    bool flip = false;
    for (auto _ : state) {
        const std::size_t n = (flip = !flip) ? longest : other;
        Word answer{engine::ToUtf16(questions[n].AnswerText)};
        field.SetQuestion(answer, 19, static_cast<int>(n), false);
        play.step();
        frames.Draw();
    }
}
BENCHMARK(BM_QuizQuestionChange)->Unit(benchmark::kMicrosecond);

}  // namespace
