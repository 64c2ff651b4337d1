#pragma once
// Quiz and Blitz played from their mode cards through the real scenes: the save document is
// written into the data folder before the game starts, the card's play button opens the mode
// (through its tutorial overlay the first time), the level's own words are dragged on the board,
// and the win panel's button leads back to the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Gameplay/Gameplay.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/PlayerSaveData.h"
#include "Levels/SaveSystem.h"
#include "UIOther/DataCounter.h"
#include "UIOther/GameplayCard.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/storage/Json.h"
#include "engine/text/Utf.h"
#include "support/GameHarness.h"

namespace modeplay {

// A player past the Classic tutorial whose Classic record opens both cards; neither mode's own
// tutorial has been shown.
inline PlayerSaveData PlayerWithOpenCards() {
    PlayerSaveData data = PlayerSaveData::FirstRun();
    data.startedGameOnce = true;
    data.clasicGameplayLevelInfo.showedTutorial = true;
    data.clasicGameplayLevelInfo.SetGameplayRecord(12);
    data.clasicGameplayLevelInfo.levelId = 12;
    return data;
}

// The words of level `index` of a mode's shipped list ("Blitz", "Quiz"), in the level's order.
inline std::vector<std::u16string> ShippedWords(const std::string& mode, int index) {
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return engine::json::Parse(text.str());
    };
    const std::filesystem::path assets = FENDRA_ASSETS_DIR;
    const engine::Json list = read(assets / "Levels" / (mode + "Levels.json"));
    const engine::Json level = read(assets / engine::json::ReadString(list["levels"][index]));
    std::vector<std::u16string> words;
    for (const auto& word : level["words"]) words.push_back(engine::json::ReadText(word));
    return words;
}

class ModeGame {
public:
    explicit ModeGame(const PlayerSaveData& save, engine::Vector2Int screen = GameHarness::Portrait,
                      const std::filesystem::path& assets = FENDRA_ASSETS_DIR)
        : game(screen, false) {
        game.assetsFolder = assets;
        engine::Json strings = engine::Json::object();
        strings["SaveData"] = ToJson(save);
        engine::Json root = engine::Json::object();
        root["strings"] = strings;
        root["ints"] = engine::Json::object({{"LoadedOnce", 1}});
        game.folder.Write("prefs.json", engine::json::Dump(root));
        game.start();
    }

    PlayerSaveData& save() const { return SaveSystem::SaveData(); }
    GameplayCard& card(GameplayType mode) const {
        for (auto* card : game.runtime().FindObjectsOfType<GameplayCard>())
            if (card->gameplayType == mode) return *card;
        throw std::runtime_error("No card for the mode");
    }
    GameplayPanel& screen() const { return game.get<GameplayPanel>(); }
    template <class Mode>
    Mode& mode() const {
        auto* mode = dynamic_cast<Mode*>(screen().currentGameplay());
        if (!mode) throw std::runtime_error("The gameplay screen does not play that mode");
        return *mode;
    }
    // The number the top bar's coin counter shows.
    int coinsOnCounter() const {
        const auto* pill = screen().coinIconTarget->parent();
        return std::stoi(pill->gameObject()->GetComponent<DataCounter>()->counterText->text());
    }
    bool onMenu() const {
        return UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::MainMenu);
    }
    bool onGameplay() const {
        return UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::Gameplay);
    }

    // The card's play button, and the tutorial overlay's button when it comes up; the screen has
    // slid in after this.
    void playFromCard(GameplayType mode) {
        game.tap(*card(mode).playButton);
        auto& tutorial = game.get<TutorialPanel>();
        if (tutorial.uiPanelState()) {
            game.advance(UIPanel::AnimationTime + 0.1);
            game.tap(*tutorial.confirmButton);
        }
        game.advance(UIPanel::AnimationTime + 0.1);
        if (!onGameplay()) throw std::runtime_error("The card did not open its mode");
    }
    // The top bar's back button; the menu has slid in after this.
    void leaveByBackButton() {
        game.tap(*screen().backButton);
        game.advance(UIPanel::AnimationTime + 0.1);
    }

    // Until the level-end sequence has taken over from the mode.
    bool levelEnds(double maxSeconds) {
        return game.run_until([&] { return screen().winAnimations->showingAnimations(); }, maxSeconds);
    }
    WinPanel& winPanel() const { return game.get<WinPanel>(); }
    // Until the win panel's buttons have grown in whole.
    bool waitForWinPanelButtons(double maxSeconds) {
        return game.run_until(
            [&] {
                const WinPanelContent* content = winPanel().currentWinPanel();
                return content && content->buttonAnimationsTransform->localScale().x >= 1.0f;
            },
            maxSeconds);
    }
    void tapNext() {
        game.tap(*winPanel().currentWinPanel()->nextLevelButton);
        game.advance(UIPanel::AnimationTime + 0.1);
    }

    // The win panel's button leads to the menu, where the mode's card now rests (also after a
    // restart) and the other mode's card does not.
    void nextRestsTheCard(GameplayType mode) {
        const GameplayType other = mode == GameplayType::Quiz ? GameplayType::Blitz : GameplayType::Quiz;
        tapNext();
        EXPECT_TRUE(onMenu());
        EXPECT_FALSE(winPanel().uiPanelState());
        EXPECT_EQ(screen().currentGameplay(), nullptr);
        EXPECT_TRUE(cooling(mode));
        EXPECT_EQ(card(mode).timerText->text().substr(0, 7), "11 : 59");
        EXPECT_FALSE(cooling(other)) << "the other mode does not rest";
        game.restart();
        EXPECT_TRUE(cooling(mode)) << "the rest is kept";
    }

    // The card rests: its timer runs and its play button is gone.
    bool cooling(GameplayType mode) const {
        const GameplayCard& c = card(mode);
        return c.timer->activeInHierarchy() && !c.playButton->gameObject()->activeInHierarchy();
    }

    GameHarness game;
};

}  // namespace modeplay
