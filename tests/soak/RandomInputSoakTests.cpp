// The real game headless under a seeded stream of random input: taps on whatever button is
// showing and anywhere else, drags across the board (along its rows, columns and diagonals, and
// along the words still to find, so levels do end), the back key, focus loss and pause in the
// middle of anything, clock jumps that open resting cards, and restarts with touches while the
// scenes are being built. After every burst the game must be alive, the save document on the disk
// must read back, and the player's counts must be sound.
//
// The seed is printed; FENDRA_SOAK_SEED=N replays a run, FENDRA_SOAK_EVENTS=N makes it longer and
// FENDRA_SOAK_TRACE=1 prints every event with the screen it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Gameplay/Classic/ClassicTutorialGameplay.h"
#include "Gameplay/ClassicTutorialDialogue.h"
#include "Gameplay/GameField/FieldLetter.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/Level.h"
#include "Levels/LevelManager.h"
#include "Levels/PlayerSaveData.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/WinPanels/ClassicWinPanelContent.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/Abstraction/UIPanel.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array Modes{GameplayType::Classic, GameplayType::Quiz, GameplayType::Blitz};
// Opens both mode cards.
constexpr int OpeningClassicRecord = 12;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The counts the player owns, as a document holds them.
struct Counts {
    int money = 0;
    int magicWands = 0;
    int letterFinds = 0;
    std::array<int, Modes.size()> records{};
    bool operator==(const Counts&) const = default;

    static Counts Of(PlayerSaveData& data) {
        Counts counts{data.Money(), data.magicWandHintAmount, data.letterFindHintAmount, {}};
        for (std::size_t i = 0; i < Modes.size(); ++i)
            counts.records[i] = data.GetGameplayLevelInfo(Modes[i]).GameplayRecord();
        return counts;
    }
};

// Where the player is in every mode: the level and the words found on it.
struct Progress {
    Counts counts;
    std::array<int, Modes.size()> levels{};
    std::array<int, Modes.size()> wordsFound{};
    bool operator==(const Progress&) const = default;

    static Progress Of(PlayerSaveData& data) {
        Progress progress{Counts::Of(data), {}, {}};
        for (std::size_t i = 0; i < Modes.size(); ++i) {
            const auto& info = data.GetGameplayLevelInfo(Modes[i]);
            progress.levels[i] = info.levelId;
            if (info.words)
                progress.wordsFound[i] = static_cast<int>(
                    std::count_if(info.words->begin(), info.words->end(), [](const Word& w) { return w.isUnlocked; }));
        }
        return progress;
    }
};

std::string Describe(const Progress& p) {
    std::string text = "coins " + std::to_string(p.counts.money) + ", wands " + std::to_string(p.counts.magicWands) +
                       ", letter hints " + std::to_string(p.counts.letterFinds);
    for (std::size_t i = 0; i < Modes.size(); ++i)
        text += "; mode " + std::to_string(i) + ": record " + std::to_string(p.counts.records[i]) + ", level " +
                std::to_string(p.levels[i]) + ", words found " + std::to_string(p.wordsFound[i]);
    return text;
}

// Never negative; no record below the highest seen before (which it then raises).
void ExpectSound(const Counts& counts, std::array<int, Modes.size()>& highest, const std::string& where) {
    EXPECT_GE(counts.money, 0) << where;
    EXPECT_GE(counts.magicWands, 0) << where;
    EXPECT_GE(counts.letterFinds, 0) << where;
    for (std::size_t i = 0; i < Modes.size(); ++i) {
        EXPECT_GE(counts.records[i], highest[i]) << where << ": the record of mode " << i << " went down";
        highest[i] = std::max(highest[i], counts.records[i]);
    }
}

class Soak {
public:
    Soak(std::uint64_t seed, std::uint64_t events) : random_(seed), events_(events) { game.seed = seed; }

    void Run() {
        game.start();
        for (std::uint64_t done = 0; done < events_ && !::testing::Test::HasFailure(); ++done) {
            if (done == events_ * 2 / 5) OpenTheCards();
            OneEvent(done);
            ++screens_[Screen()];
            if ((done + 1) % BurstLength == 0 || done + 1 == events_) Check(done + 1);
        }
        game.stop();
        std::printf("screens after each event:");
        for (const auto& [screen, events] : screens_) std::printf(" %s %d,", screen.c_str(), events);
        std::printf(" %d restarts; records %d, %d, %d\n", restarts_, highestInMemory_[0], highestInMemory_[1],
                    highestInMemory_[2]);
        std::fflush(stdout);
        CheckTheDisk("after the last quit");
        for (const auto& entry : fs::directory_iterator(game.dataFolder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "a temporary file stays: " << entry.path();
    }

private:
    static constexpr std::uint64_t BurstLength = 250;

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float UniformReal(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    static float CanvasScale() { return engine::Canvas::ScaleFactorFor(engine::UI::screenSize()); }
    // Anywhere on the screen, in canvas units.
    engine::Vector2 AnyPoint() {
        const engine::Vector2Int screen = engine::UI::screenSize();
        return {UniformReal(0, screen.x / CanvasScale()), UniformReal(0, screen.y / CanvasScale())};
    }

    // How often each kind comes: with a board in play, and on the other screens.
    struct EventKind {
        const char* name;
        double onBoard, elsewhere;
        void (Soak::*play)();
    };
    static const std::vector<EventKind>& EventKinds() {
        static const std::vector<EventKind> kinds{
            {"tap a button", 10, 30, &Soak::TapAButton},
            {"tap anywhere", 5, 10, &Soak::TapAnywhere},
            {"drag along the board", 15, 8, &Soak::DragAlongTheBoard},
            {"drag a word", 40, 0, &Soak::DragAWord},
            {"back key", 3, 8, &Soak::BackKey},
            {"focus lost and back", 3, 4, &Soak::LoseFocus},
            {"pause and resume", 3, 4, &Soak::Pause},
            {"drag cut short", 4, 2, &Soak::InterruptedDrag},
            {"wait", 15, 20, &Soak::Wait},
            {"clock jump", 0.5, 1.5, &Soak::JumpTheClock},
            {"restart", 0.5, 0.5, &Soak::Restart},
            {"killed and started again", 0.5, 0.5, &Soak::KillAndStartAgain},
            {"a button tapped again at once", 3, 6, &Soak::TapAButtonRepeatedly},
            {"a second finger", 3, 2, &Soak::SecondFinger},
            {"window resized", 0.5, 1, &Soak::Resize},
        };
        return kinds;
    }
    static std::discrete_distribution<std::size_t> Weights(double EventKind::*weight) {
        std::vector<double> weights;
        for (const auto& kind : EventKinds()) weights.push_back(kind.*weight);
        return {weights.begin(), weights.end()};
    }

    void OneEvent(std::uint64_t index) {
        static auto onBoard = Weights(&EventKind::onBoard), elsewhere = Weights(&EventKind::elsewhere);
        const EventKind& kind = EventKinds()[game.board() ? onBoard(random_) : elsewhere(random_)];
        (this->*kind.play)();
        // The back key on the menu closes the game, as the app's loop would: it starts again.
        if (game.runtime().quitRequested()) Restart();
        if (!trace_) return;
        std::printf("%llu %s: %s\n", static_cast<unsigned long long>(index), kind.name, Screen().c_str());
        for (; tracedLog_ < log.lines.size(); ++tracedLog_) std::printf("  log: %s\n", log.lines[tracedLog_].c_str());
    }
    void TapAnywhere() { game.tap(AnyPoint()); }
    void BackKey() { game.back(); }
    void Wait() { game.advance(Uniform(1, 40) * GameHarness::FrameTime); }

    static std::string StartUpState() {
        auto* levels = LevelManager::Instance();
        if (!levels) return "no level manager";
        std::string text = "game time " + std::to_string(engine::Time::timeAsDouble()) + "; levels:";
        for (const auto& holder : {levels->classicLevels, levels->quizLevels, levels->blitzLevels})
            text += !holder ? " no list," : std::string(holder->currentLevel() ? " arrived," : " not arrived,") +
                                                 (holder->currentLevelFailed() ? " failed;" : ";");
        return text;
    }
    std::string LogSince(std::size_t first) const {
        std::string text;
        for (std::size_t i = first; i < log.lines.size(); ++i) text += "  " + log.lines[i] + "\n";
        return text;
    }

    // What the player looks at: the overlay on top, or the mode in play, or the menu.
    std::string Screen() const {
        std::string shown;
        for (auto* panel : game.runtime().FindObjectsOfType<UIPanel>())
            // Not the screens, the tutorial's bubble or the win panel's inner parts.
            if (panel->uiPanelState() && !dynamic_cast<GameplayPanel*>(panel) && !dynamic_cast<MainMenuPanel*>(panel) &&
                !dynamic_cast<ClassicTutorialDialogue*>(panel) && typeid(*panel) != typeid(UIPanel))
                shown = engine::TypeName(typeid(*panel));
        if (shown == "WinPanel")
            for (auto* content : game.runtime().FindObjectsOfType<ClassicWinPanelContent>())
                if (content->giftContentParent && content->giftContentParent->gameObject()->activeInHierarchy())
                    return "gift";
        if (!shown.empty()) return shown;
        auto* gameplay = game.find<GameplayPanel>();
        if (!gameplay || !gameplay->uiPanelState() || !gameplay->currentGameplay()) return "menu";
        const Gameplay* mode = gameplay->currentGameplay();
        return engine::TypeName(typeid(*mode)) + (gameplay->winAnimations && gameplay->winAnimations->ShowingWinPanel() ? " level end" : "");
    }

    // The middle of a button that takes clicks now, or anywhere when none does.
    engine::Vector2 AButton() {
        std::vector<engine::Button*> buttons;
        for (auto* button : game.runtime().FindObjectsOfType<engine::Button>())
            if (button->IsInteractable()) buttons.push_back(button);
        if (buttons.empty()) return AnyPoint();
        return GameHarness::CanvasCenter(*buttons[static_cast<std::size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))]);
    }
    void TapAButton() { game.tap(AButton()); }
    // A double or triple tap: the second comes before anything the first started has ended.
    void TapAButtonRepeatedly() {
        const engine::Vector2 button = AButton();
        for (int tap = Uniform(2, 3); tap > 0; --tap) game.tap(button);
    }
    // Pointer 1 goes down and up while pointer 0 drags, in either order.
    void SecondFinger() {
        using Kind = engine::PointerEvent::Kind;
        const float scale = CanvasScale();
        const engine::Vector2 first = game.board() ? BoardPoint() : AnyPoint(), second = AnyPoint();
        const engine::Vector2 firstEnd = game.board() ? BoardPoint() : AnyPoint();
        engine::Input::Feed({Kind::Down, 0, first * scale});
        game.step();
        engine::Input::Feed({Kind::Down, 1, second * scale});
        game.step();
        engine::Input::Feed({Kind::Move, 0, firstEnd * scale});
        engine::Input::Feed({Kind::Move, 1, AnyPoint() * scale});
        game.step();
        const bool firstUpFirst = Chance(0.5);
        engine::Input::Feed({Kind::Up, firstUpFirst ? 0 : 1, (firstUpFirst ? firstEnd : second) * scale});
        game.step();
        engine::Input::Feed({Kind::Up, firstUpFirst ? 1 : 0, (firstUpFirst ? second : firstEnd) * scale});
        game.step();
    }
    // The window takes another shape: a phone, a tablet, a tall phone, a small one.
    void Resize() {
        static constexpr engine::Vector2Int Shapes[] = {{1080, 1920}, {1440, 1920}, {1080, 2520}, {720, 1280}};
        engine::UI::SetScreenSize(Shapes[Uniform(0, 3)]);
        game.step();
    }

    // The board's size in cells, or zero when no board is in play.
    engine::Vector2Int BoardSize() const {
        auto* field = game.board();
        if (!field || !field->FieldGrid()) return {0, 0};
        engine::Vector2Int size{0, 0};
        for (const auto* letter : field->FieldGrid()->gameObject()->GetComponentsInChildren<FieldLetter>()) {
            size.x = std::max(size.x, letter->BoardIndex().x + 1);
            size.y = std::max(size.y, letter->BoardIndex().y + 1);
        }
        return size;
    }

    // From a random cell in one of the eight directions for a random length, now and then
    // running off the board.
    void DragAlongTheBoard() {
        const auto size = BoardSize();
        if (size.x == 0 || size.y == 0) return game.drag(AnyPoint(), AnyPoint(), Uniform(1, 4));
        const engine::Vector2Int from{Uniform(0, size.x - 1), Uniform(0, size.y - 1)};
        int dx = 0, dy = 0;
        while (dx == 0 && dy == 0) dx = Uniform(-1, 1), dy = Uniform(-1, 1);
        const int length = Uniform(0, std::max(size.x, size.y) + (Chance(0.1) ? 3 : 0));
        const engine::Vector2Int to{from.x + dx * length, from.y + dy * length};
        game.drag(game.CellPoint(from), game.CellPoint(to), Uniform(1, 4));
    }

    // Along a word of the level that is still to find (either way round; the tutorial takes its
    // words only forwards and in order, so some of these are refused).
    void DragAWord() {
        const auto left = WordsLeft();
        if (left.empty()) return DragAlongTheBoard();
        const auto run = game.FindRun(left[static_cast<std::size_t>(Uniform(0, static_cast<int>(left.size()) - 1))]);
        if (!run) return DragAlongTheBoard();
        auto [from, to] = *run;
        if (Chance(0.2)) std::swap(from, to);
        game.drag(game.CellPoint(from), game.CellPoint(to), Uniform(2, 5));
    }
    // The words of the level in play not found yet: from its save record once it has stored
    // them, else from its level.
    std::vector<std::u16string> WordsLeft() const {
        std::vector<std::u16string> left;
        auto* screen = game.find<GameplayPanel>();
        if (!game.board() || !screen || !screen->currentGameplay()) return left;
        const auto& words = SaveSystem::SaveData().GetGameplayLevelInfo(GameplayPanel::gameplayType()).words;
        if (words && !words->empty()) {
            for (const auto& word : *words)
                if (!word.isUnlocked) left.push_back(word.word);
            return left;
        }
        try {
            const Level level = dynamic_cast<ClassicTutorialGameplay*>(screen->currentGameplay())
                                    ? TutorialLevel()
                                    : LevelManager::Instance()->GetLevel(GameplayPanel::gameplayType());
            for (const auto& word : level.Words) left.push_back(word.wordText);
        } catch (const std::exception&) {
            // The level has not arrived: random drags until it has.
        }
        return left;
    }
    static Level TutorialLevel() {
        std::ifstream in(fs::path(FENDRA_ASSETS_DIR) / "Levels/Tutorial.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const engine::TextAsset asset{"Levels/Tutorial.json", text.str()};
        return Level(&asset);
    }

    // A finger goes down and moves; the window loses focus or the app pauses before it lifts.
    void InterruptedDrag() {
        engine::InputScript script;
        const engine::Vector2 from = game.board() && Chance(0.7) ? BoardPoint() : AnyPoint();
        script.Down(from).Move(from + engine::Vector2{UniformReal(-300, 300), UniformReal(-300, 300)});
        game.play(script);
        Chance(0.5) ? LoseFocus() : Pause();
    }
    engine::Vector2 BoardPoint() {
        const auto size = BoardSize();
        if (size.x == 0 || size.y == 0) return AnyPoint();
        return game.CellPoint({Uniform(0, size.x - 1), Uniform(0, size.y - 1)});
    }

    // As the window does: every pointer is let go, the focus goes, frames run on, it comes back.
    void LoseFocus() {
        engine::Input::ReleaseAll();
        game.runtime().SendApplicationFocus(false);
        game.advance(Uniform(0, 10) * GameHarness::FrameTime);
        game.runtime().SendApplicationFocus(true);
        game.step();
    }
    // Minimised: game time stands still while real time runs on.
    void Pause() {
        engine::Input::ReleaseAll();
        game.runtime().SendApplicationPause(true);
        game.runtime().AdvanceRealTime(UniformReal(0.1f, 60));
        game.runtime().SendApplicationPause(false);
        game.step();
    }
    // Half a day later, so the resting cards open again, or the clock set back by as much.
    void JumpTheClock() {
        const std::int64_t jump = (Chance(0.8) ? 13LL : -13LL) * 3600 * 1'000'000;
        game.setLocalTime(game.runtime().localTimeUnixMicros() + jump);
        game.step();
    }

    // Once the disk has caught up, the process dies; started again, the player has everything.
    void KillAndStartAgain() {
        if (!DiskCaughtUp()) return;
        Progress before = Progress::Of(SaveSystem::SaveData());
        // A gift earned and not claimed yet is credited by the next start.
        if (engine::PlayerPrefs::HasKey("UnclaimedClassicGift"))
            before.counts.money += ClassicWinPanelContent::GiftCoins;
        game.kill();
        StartWithPresses();
        EXPECT_EQ(Describe(Progress::Of(SaveSystem::SaveData())), Describe(before)) << "lost in a kill";
    }

    // Closed and opened again, with presses while the scenes are being built.
    void Restart() {
        game.stop();
        StartWithPresses();
    }
    void StartWithPresses() {
        ++restarts_;
        const std::size_t logAtBoot = log.lines.size();
        game.boot();
        for (int frame = 0; !game.inMainScene(); ++frame) {
            ASSERT_LT(frame, 30 * 60) << "the main scene did not load after a restart; the log since:\n"
                                      << LogSince(logAtBoot) << StartUpState();
            if (Chance(0.3)) {
                const engine::Vector2 point = AnyPoint();
                engine::Input::Feed({Chance(0.5) ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up, 0,
                                     point * CanvasScale()});
            }
            game.step();
        }
        game.step();
    }

    // The player has played far enough in Classic to open both cards.
    void OpenTheCards() {
        auto& classic = SaveSystem::SaveData().clasicGameplayLevelInfo;
        classic.SetGameplayRecord(std::max(classic.GameplayRecord(), OpeningClassicRecord));
        game.step();
    }

    void Check(std::uint64_t done) {
        const std::string where = "after " + std::to_string(done) + " events";
        ASSERT_TRUE(game.inMainScene()) << where << ": the game is not in the main scene";
        ExpectSound(Counts::Of(SaveSystem::SaveData()), highestInMemory_, where + " (in memory)");
        CheckTheDisk(where);
        ExpectTheDiskCatchesUp(where);
        for (std::size_t i = checkedLog_; i < log.lines.size(); ++i)
            EXPECT_NE(log.levels[i], engine::LogLevel::Error) << where << ": " << log.lines[i];
        checkedLog_ = log.lines.size();
    }

    // Read as a bystander, without touching the live store's files; none before the first write.
    std::optional<PlayerSaveData> StoredDocument(const std::string& where) {
        std::ifstream in(game.dataFolder() / "prefs.json", std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        try {
            const engine::Json root = engine::json::Parse(text.str());
            const engine::Json& strings = root.at("strings");
            EXPECT_FALSE(strings.contains("SaveData.unreadable")) << where;
            return FromJson(engine::json::ReadString(strings.at("SaveData")));
        } catch (const std::exception& e) {
            ADD_FAILURE() << where << ": the stored save document does not read back: " << e.what();
            return std::nullopt;
        }
    }
    void CheckTheDisk(const std::string& where) {
        if (auto stored = StoredDocument(where)) ExpectSound(Counts::Of(*stored), highestOnDisk_, where + " (on the disk)");
    }
    // A little after the last change the disk holds what the player has, so a kill then loses
    // nothing. Level ends and fliers may still change things for a while.
    void ExpectTheDiskCatchesUp(const std::string& where) {
        EXPECT_TRUE(DiskCaughtUp()) << where << ": the disk does not hold the player's progress 15 s after the input stopped";
    }
    bool DiskCaughtUp() {
        for (int wait = 0; wait < 6; ++wait) {
            game.advance(2.5);
            engine::PlayerPrefs::Store().WaitForBackgroundSave();
            auto stored = StoredDocument("while waiting for the disk");
            if (stored && Progress::Of(*stored) == Progress::Of(SaveSystem::SaveData())) return true;
        }
        return false;
    }

    LogCapture log;
    GameHarness game{GameHarness::Portrait, false};
    std::mt19937_64 random_;
    std::uint64_t events_;
    std::array<int, Modes.size()> highestInMemory_{};
    std::array<int, Modes.size()> highestOnDisk_{};
    std::size_t checkedLog_ = 0;
    std::map<std::string, int> screens_;
    const bool trace_ = FromEnvironment("FENDRA_SOAK_TRACE", 0) != 0;
    std::size_t tracedLog_ = 0;
    int restarts_ = 0;
};

}  // namespace

TEST(RandomInputSoakTest, TheGameSurvivesTenThousandRandomEventsOnEveryScreenAndKeepsThePlayersCounts) {
    const std::uint64_t seed = FromEnvironment("FENDRA_SOAK_SEED", std::random_device()());
    const std::uint64_t events = std::max<std::uint64_t>(FromEnvironment("FENDRA_SOAK_EVENTS", 10'000), 1);
    std::printf("soak seed %llu (FENDRA_SOAK_SEED=%llu replays it), %llu events\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(events));
    std::fflush(stdout);
    SCOPED_TRACE("FENDRA_SOAK_SEED=" + std::to_string(seed));
    Soak(seed, events).Run();
}
