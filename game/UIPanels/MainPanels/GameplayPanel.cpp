/*
 * Owns the life of the mode being played: a show with its hook resets the animations and builds a
 * mode from a template, and a hide with its hook destroys that mode once the panel is out. The
 * mode's level end goes to the win animations, whose state in turn blocks both ways back to the
 * menu. The chosen mode is static, so other screens must set it before they show this one.
 */
#include "UIPanels/MainPanels/GameplayPanel.h"

#include <algorithm>

#include "Advertisment/AdManager.h"
#include "Gameplay/WinAnimations/WinAnimations.h"
#include "Levels/LevelManager.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"

namespace {
engine::PerRuntime<GameplayType> chosenType;
}

GameplayType GameplayPanel::gameplayType() {
    return *chosenType;
}

void GameplayPanel::SetGameplayType(GameplayType type) {
    *chosenType = type;
}

// A screen built without a back button (a test's stand-in) simply has none.
void GameplayPanel::OnEnable() {
    if (auto* button = backButton.get()) backListener_ = button->onClick.AddListener([this] { OnBackButtonClick(); });
}

void GameplayPanel::OnDisable() {
    if (auto* button = backButton.get()) button->onClick.RemoveListener(backListener_);
}

void GameplayPanel::OnShow() {
    topPanelAnimations->ResetAnimations();
    winAnimations->ResetAnimations();
    SpawnGameplay();
}

void GameplayPanel::OnHide() {
    DestroyCurrentGameplay();
}

void GameplayPanel::SpawnGameplay() {
    DestroyCurrentGameplay();
    const GameplayTemplate& modeTemplate = TemplateToSpawn();
    auto* parent = gameplayParent.operator->();
    // Built whole before it wakes, so its enable hook finds its designer values.
    Gameplay* gameplay = engine::Instantiate([&] { return modeTemplate(parent); });
    if (!gameplay) throw engine::NullReferenceError("The mode template made no mode");
    // Stored before the steps below that can throw, so a mode left by a failed spawn is still
    // found and destroyed by the next call.
    currentGameplay_ = gameplay;
    LevelManager* levels = LevelManager::Instance();
    if (!levels) throw engine::NullReferenceError("The level manager is not awake");
    const Level level = levels->GetLevel(gameplayType());
    gameplay->Initialize(level, flyingLetterParent.get(), this);
    gameplay->gameObject()->SetAsLastSibling();
    // The listener sits on the mode itself, so each new mode needs its own subscription and the
    // old one goes with its mode.
    gameplay->OnLevelEnd.AddListener([this](const Gameplay::LevelEndInfo& info) { OnLevelEnd(info); });
    gameplay->AnimationReferences().gameplayTopPanelAnimations = topPanelAnimations;
}

const GameplayTemplate& GameplayPanel::TemplateToSpawn() const {
    const GameplayType type = gameplayType();
    // Until the tutorial is marked as shown, Classic passes over the list and takes the tutorial
    // template; other modes go straight to the search.
    if (type == GameplayType::Classic && !SaveSystem::SaveData().clasicGameplayLevelInfo.showedTutorial) {
        if (!classicTutorialGameplay)
            throw engine::NullReferenceError("The tutorial level's template was never set");
        return classicTutorialGameplay;
    }
    const auto entry = std::ranges::find_if(
        gameplayTemplates, [type](const GamePlayTemplate& t) { return t.gameplayType == type; });
    // Only the first entry for the mode counts: if its template is empty this throws, even when a
    // later entry for the same mode has one.
    if (entry == gameplayTemplates.end() || !entry->gameplayTemplate)
        throw std::out_of_range(
            engine::Format("The gameplay screen has no template for mode {0}", static_cast<int>(type)));
    return entry->gameplayTemplate;
}

void GameplayPanel::DestroyCurrentGameplay() {
    Gameplay* gameplay = currentGameplay_.get();
    if (!gameplay) return;
    // Destruction waits for the end of the frame; switched off now, the old mode neither hears the
    // new level's change signals nor stores anything into its record in the meantime.
    gameplay->gameObject()->SetActive(false);
    engine::Object::Destroy(gameplay->gameObject());
    // Cleared at once, so currentGameplay() gives null rather than an object awaiting destruction.
    currentGameplay_.reset();
}

void GameplayPanel::OnLevelEnd(const Gameplay::LevelEndInfo& levelEndInfo) {
    winAnimations->PlayAnimations(currentGameplay_->AnimationReferences(), levelEndInfo);
}

bool GameplayPanel::ShowingWinPanel() const {
    return winAnimations->ShowingWinPanel();
}

void GameplayPanel::OnEscapeClick() {
    if (!UIPanelsController::Instance().IsOnlyThisMainPanelShown(MainPanelType::Gameplay)) return;
    if (ShowingWinPanel()) return;
    // Exactly what a tap on the button does, its click sound included.
    backButton->onClick.Invoke();
}

void GameplayPanel::OnBackButtonClick() {
    // Repeats the check made in OnEscapeClick because a tap on the button comes here directly.
    if (ShowingWinPanel()) return;
    AdManager::ShowInterstitial();
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::MainMenu, true, true);
}
