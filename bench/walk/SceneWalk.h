#pragma once
// The real scenes walked headless the way a player goes through them: the first launch into the
// tutorial level, its win panel, the menu and a Classic level to its win panel; and, for a player
// whose Classic record opens the mode cards, a Blitz run to its timeout and a Quiz level. Every
// input and wait is kept as an input script, so the window can play the same walk (--input), and
// the longest frame (update and draw list, wall time on the main thread) is kept for each part.
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../tests/support/GameHarness.h"
#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Gameplay/Gameplay.h"
#include "Gameplay/QuizGameplay/QuizGameplay.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/SaveSystem.h"
#include "Levels/PlayerSaveData.h"
#include "UIOther/GameplayCard.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/storage/Json.h"
#include "engine/text/Culture.h"

namespace Walk {

// A player past the tutorial whose Classic record opens both mode cards, as prefs.json.
inline std::string PreferencesWithOpenCards() {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    data.startedGameOnce = true;
    data.clasicGameplayLevelInfo.showedTutorial = true;
    data.clasicGameplayLevelInfo.SetGameplayRecord(12);
    data.clasicGameplayLevelInfo.levelId = 12;
    engine::Json root = engine::Json::object();
    root["strings"] = engine::Json::object({{"SaveData", ToJson(data)}});
    root["ints"] = engine::Json::object({{"LoadedOnce", 1}});
    return engine::json::Dump(root);
}

inline engine::Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return engine::json::Parse(text.str());
}

// The words of a shipped level in the level's order: the tutorial level, or entry `index` of a
// mode's list ("Classic", "Blitz", "Quiz").
inline std::vector<std::u16string> ShippedWords(const std::string& mode, int index) {
    const std::filesystem::path assets = FENDRA_ASSETS_DIR;
    std::filesystem::path file = assets / "Levels" / "Tutorial.json";
    if (!mode.empty()) {
        const engine::Json list = ReadJson(assets / "Levels" / (mode + "Levels.json"))["levels"];
        file = assets / engine::json::ReadString(list[static_cast<std::size_t>(index) % list.size()]);
    }
    std::vector<std::u16string> words;
    const engine::Json level = ReadJson(file);
    for (const auto& word : level["words"]) words.push_back(engine::json::ReadText(word));
    return words;
}

class SceneWalk {
public:
    using Clock = std::chrono::steady_clock;
    // Frames of slack after every condition the walk waited for: the window's frames are not
    // exactly 1/60 s, so its script must not act on the very frame the headless walk could.
    static constexpr int Slack = 20;

    // `preferences` is written into the data folder first, when not empty.
    explicit SceneWalk(const std::string& preferences = {}) : game(GameHarness::Portrait, false) {
        if (!preferences.empty()) game.folder.Write("prefs.json", preferences);
    }

    // --- the walks ---
    void FirstLaunch() {
        Part("start-up");
        game.boot();
        Until([&] { return game.inMainScene(); }, 30);
        Part("into the tutorial");
        Until([&] { return OnGameplay() && Mode(); }, 5);
        Part("tutorial level");
        FindAll(1.2);
        Part("level end and win panel");
        UntilWinPanelButtons();
        TapNext();
        if (!OnGameplay()) {
            Part("menu");
            Advance(1);
            Tap(*game.get<MainMenuPanel>().playButton);
        }
        Part("into a Classic level");
        Until([&] { return OnGameplay() && Mode(); }, 5);
        // Level 1 brings the find-letter button's tutorial, which takes only that button.
        Part("hint tutorial");
        Advance(1.5);
        Tap(Mode()->gameField->HintButtonsProvider()->Hint());
        Advance(2);
        Part("still Classic level");
        Advance(IdleSeconds);
        Part("Classic level");
        FindAll(1.0);
        Part("level end and win panel");
        UntilWinPanelButtons();
        TapNext();
        Advance(1);
    }

    void Modes() {
        Part("start-up");
        game.boot();
        Until([&] { return game.inMainScene(); }, 30);
        Part("menu");
        Advance(1);
        Part("into Blitz");
        PlayFromCard(GameplayType::Blitz);
        Part("Blitz run");
        // The first stage's words, then the second stage's time runs out.
        Advance(4);
        FindAll(2.0);
        Part("level end and win panel");
        Until([&] { return Screen().winAnimations->showingAnimations(); }, 40);
        UntilWinPanelButtons();
        TapNext();
        Advance(1);
        Part("into Quiz");
        PlayFromCard(GameplayType::Quiz);
        Part("Quiz level");
        Advance(2);
        FindAll(2.0);
        Part("level end and win panel");
        UntilWinPanelButtons();
        TapNext();
        Advance(1);
    }

    // --- what the walk leaves ---
    const std::map<std::string, double>& longestFrames() const { return longest_; }
    double longestFrame() const {
        double worst = 0;
        for (const auto& [part, seconds] : longest_) worst = std::max(worst, seconds);
        return worst;
    }
    // The walk as the JSON lines of an input script.
    std::string ScriptText() {
        FlushWait();
        std::ostringstream out;
        out.precision(6);
        using Kind = engine::InputScript::Action::Kind;
        auto part = parts_.begin();
        for (std::size_t i = 0; i < script_.actions().size(); ++i) {
            // Comments to the script player; they tell a measurement which part a frame is in.
            for (; part != parts_.end() && part->first == i; ++part) out << "# part: " << part->second << '\n';
            const auto& action = script_.actions()[i];
            const auto point = [&] {
                return "[" + std::to_string(action.point.x) + ", " + std::to_string(action.point.y) + "]";
            };
            switch (action.kind) {
                case Kind::Down: out << "{\"down\": " << point() << "}\n"; break;
                case Kind::Move: out << "{\"move\": " << point() << "}\n"; break;
                case Kind::Up: out << "{\"up\": " << point() << "}\n"; break;
                case Kind::BackKey: out << "{\"key\": \"back\"}\n"; break;
                case Kind::Wait: out << "{\"wait\": " << action.frames << "}\n"; break;
                case Kind::Screenshot: break;
            }
        }
        return out.str();
    }

    // How long the walk stands still on a Classic level, for measuring what a still board costs.
    static constexpr double IdleSeconds = 30;

    GameHarness game;

private:
    void Part(std::string name) {
        FlushWait();
        part_ = std::move(name);
        parts_.emplace_back(script_.actions().size(), part_);
    }

    void Frame() {
        const auto start = Clock::now();
        game.step();
        engine::UI::BuildDrawList(list_);
        double& worst = longest_[part_];
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        ++pendingWait_;
    }
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    template <class Condition>
    void Until(Condition&& condition, double maxSeconds) {
        for (int i = 0; !condition(); ++i) {
            if (i > maxSeconds * 60) {
                game.screenshot("walk-failure.png");
                throw std::runtime_error("The walk waited in vain in " + part_ + ", see " +
                                         (GameHarness::ScreenshotFolder() / "walk-failure.png").string());
            }
            Frame();
        }
        for (int i = 0; i < Slack; ++i) Frame();
    }

    // Input goes in a frame an action, as the app's script player feeds it.
    void Play(const engine::InputScript& piece) {
        FlushWait();
        for (const auto& action : piece.actions()) Keep(action);
        engine::InputScriptPlayer player(piece);
        while (!player.BeginFrame().ended) {
            Frame();
            --pendingWait_;
        }
    }
    void Keep(const engine::InputScript::Action& action) {
        using Kind = engine::InputScript::Action::Kind;
        switch (action.kind) {
            case Kind::Down: script_.Down(action.point); break;
            case Kind::Move: script_.Move(action.point); break;
            case Kind::Up: script_.Up(action.point); break;
            case Kind::BackKey: script_.BackKey(); break;
            case Kind::Wait: script_.Wait(action.frames); break;
            case Kind::Screenshot: break;
        }
    }
    void FlushWait() {
        if (pendingWait_ > 0) script_.Wait(pendingWait_);
        pendingWait_ = 0;
    }
    void Tap(const engine::Component& target) {
        const auto point = GameHarness::CanvasCenter(target);
        Play(engine::InputScript().Down(point).Up(point));
    }
    // Every word of the level in its order, each followed by `pause` seconds; throws when one is
    // not taken.
    void FindAll(double pause) {
        for (const auto& word : WordsInPlay()) {
            auto run = game.FindRun(word);
            if (!run) run = game.FindRun(engine::Culture::Current().ToUpper(word));
            if (!run) throw std::runtime_error("The board shows no run of a word in " + part_);
            const auto from = game.CellPoint(run->first), to = game.CellPoint(run->second);
            engine::InputScript drag;
            drag.Down(from);
            for (int step = 1; step <= 6; ++step) drag.Move(from + (to - from) * (float(step) / 6));
            Play(drag.Up(to));
            Advance(pause);
        }
    }
    void UntilWinPanelButtons() {
        Until(
            [&] {
                const WinPanelContent* content = game.get<WinPanel>().currentWinPanel();
                return content && content->buttonAnimationsTransform->localScale().x >= 1.0f;
            },
            40);
    }
    void TapNext() {
        Tap(*game.get<WinPanel>().currentWinPanel()->nextLevelButton);
        Advance(UIPanel::AnimationTime + 0.5);
    }
    void PlayFromCard(GameplayType type) {
        for (auto* card : game.runtime().FindObjectsOfType<GameplayCard>())
            if (card->gameplayType == type) Tap(*card->playButton);
        auto& tutorial = game.get<TutorialPanel>();
        if (tutorial.uiPanelState()) {
            Advance(UIPanel::AnimationTime + 0.3);
            Tap(*tutorial.confirmButton);
        }
        Until([&] { return OnGameplay() && Mode(); }, 5);
    }

    std::vector<std::u16string> WordsInPlay() const {
        const PlayerSaveData& save = SaveSystem::SaveData();
        Gameplay* mode = Mode();
        if (dynamic_cast<ClassicTutorialGameplay*>(mode)) return ShippedWords("", 0);
        if (dynamic_cast<BlitzGameplay*>(mode)) return ShippedWords("Blitz", save.blitzGameplayLevelInfo.levelId);
        if (dynamic_cast<QuizGameplay*>(mode)) return ShippedWords("Quiz", save.quizGameplayLevelInfo.levelId);
        return ShippedWords("Classic", save.clasicGameplayLevelInfo.levelId);
    }
    GameplayPanel& Screen() const { return game.get<GameplayPanel>(); }
    Gameplay* Mode() const { return Screen().currentGameplay(); }
    bool OnGameplay() const {
        return UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::Gameplay);
    }

    std::string part_;
    // Where each part starts: the index of its first action.
    std::vector<std::pair<std::size_t, std::string>> parts_;
    std::map<std::string, double> longest_;
    engine::DrawList list_;
    engine::InputScript script_;
    int pendingWait_ = 0;
};

}  // namespace Walk
