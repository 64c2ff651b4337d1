/*
 * Assembles the main scene and wires its objects together. BuildMainScene loads the art, adds the
 * save system and the audio, then makes the canvas and hands it to CreatePanels. That fills the
 * canvas from back to front and gives the finished panels to a UIPanelsController, listed by panel
 * type. The gameplay modes themselves are not built here: the gameplay panel receives the
 * functions that make them.
 */
#include "scenes/MainScene.h"

#include "Advertisment/AdOverlay.h"
#include "Levels/SaveSystem.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/MainPanels/MainMenuPanel.h"
#include "UIPanels/OtherPanels/BlurPanel.h"
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "scenes/Art.h"
#include "scenes/AudioSetup.h"
#include "scenes/BlitzTemplate.h"
#include "scenes/ClassicTemplates.h"
#include "scenes/GameplayScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/Overlays.h"
#include "scenes/QuizTemplate.h"
#include "scenes/UiBuild.h"
#include "scenes/WinPanelTemplates.h"

namespace Scenes {
namespace {

using namespace UiBuild;

// The countdown before an interstitial, in seconds, and its text.
constexpr int AdCountdownSeconds = 3;
constexpr const char* AdCountdownText = "Реклама через {n}";

engine::RectTransform* CreateCanvas() {
    auto* canvas = engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<MainCanvas>();
    return canvas;
}

// A blur panel over the whole canvas that starts hidden: only its owner shows it.
template <class Panel>
Panel* HiddenBlurPanel(const std::string& name, engine::RectTransform* canvas) {
    auto* panel = PanelObject<Panel>(name, canvas);
    auto* image = panel->gameObject()->template AddComponent<engine::UIImage>();
    image->SetMaterial(engine::Material::CreateBlur());
    // No CanvasGroup is added here, so the object from PanelObject must already bring one for Hide
    // to work on.
    Extensions::Hide(panel->template GetComponent<engine::CanvasGroup>());
    return panel;
}

AdOverlay* CreateAdOverlay(engine::RectTransform* canvas) {
    auto* overlay = HiddenBlurPanel<AdOverlay>("AdOverlay", canvas);
    auto* card = Box("Card", engine::GetRectTransform(overlay->gameObject()), {0, 0}, {760, 300});
    Picture(card, "panel");
    overlay->timerText = Label(StretchedObject("Timer", card), "", 72);
    overlay->timerString = AdCountdownText;
    overlay->timer = AdCountdownSeconds;
    return overlay;
}

// The gameplay screen with every mode's template, under the win panel it ends its levels on.
GameplayPanel* CreateGameplay(engine::RectTransform* canvas) {
    WinPanel* winPanel = CreateWinPanel(canvas);
    GameplayPanel* screen = CreateGameplayScreen(canvas, winPanel);
    // These are functions, not calls: storing CreateQuizGameplay builds nothing yet. A new mode
    // needs its entry here.
    screen->gameplayTemplates = {{GameplayType::Classic, CreateClassicGameplay},
                                 {GameplayType::Quiz, CreateQuizGameplay},
                                 {GameplayType::Blitz, CreateBlitzGameplay}};
    screen->classicTutorialGameplay = CreateClassicTutorialGameplay;
    return screen;
}

void CreatePanels(engine::RectTransform* canvas) {
    // Creation order is drawing order. The backdrop comes after the menu and the gameplay screen,
    // so it can blur them, but before the overlays, so their cards stay sharp. The ad overlay
    // comes last and lies over them all.
    CreateBackground(canvas);
    MainMenuPanel* menu = CreateMainMenu(canvas);
    GameplayPanel* gameplay = CreateGameplay(canvas);
    auto* backdrop = HiddenBlurPanel<BlurPanel>("OverlayBackdrop", canvas);
    const Overlays overlays = CreateOverlays(canvas);
    CreateAdOverlay(canvas);

    // Created after the panels because it needs their pointers. The backdrop goes in apart from
    // the two lists, as bgPanel.
    auto* controller = engine::GameObject::Create("UIPanelsController")->AddComponent<UIPanelsController>();
    controller->mainPanels = {{MainPanelType::MainMenu, menu}, {MainPanelType::Gameplay, gameplay}};
    controller->miscPanels = {{MiscPanelType::Settings, overlays.settings},
                              {MiscPanelType::RateUs, overlays.rateUs},
                              {MiscPanelType::GameplayTutorial, overlays.tutorial}};
    controller->bgPanel = backdrop;
}

}  // namespace

void BuildMainScene() {
    // Must run first: CreateBackground and the overlay builders call Art::Get while they build.
    Art::Load();
    engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    CreateAudioService();
    CreatePanels(CreateCanvas());
}

}  // namespace Scenes
