/*
 * Builds a whole overlay scene in the constructor, so a test body starts with everything wired and
 * one frame already run. Tests act through the tap, back key and Advance helpers, which drive the
 * inherited runtime themselves, and then look at the panels through pointers that the constructor
 * has set. Pages that the panels ask to open end up in openedUrls, through the opener installed
 * there.
 */
#pragma once
// The main scene's three overlays from the designer content, over a stand-in main menu and
// gameplay screen, with the panel controller, the backdrop and the audio service, on a headless
// 1080 × 1920 screen. Opened store pages are recorded instead of opened.
#include <string>
#include <string_view>
#include <vector>

#include "UIOther/MainCanvas.h"
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/SettingsPanel.h"
#include "UIPanels/OtherPanels/TutorialPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "game/Sounds/AudioFixture.h"
#include "scenes/Overlays.h"
#include "scenes/UiBuild.h"

// A main screen that counts its show hooks.
class StandInScreen : public UIPanel {
public:
    int shows = 0;
    bool leftSide = false;

protected:
    // Both ends are negated together, so a left-side screen enters from and leaves to the same
    // side. The flag is read at each call, which lets it be set after the component exists.
    engine::Vector2 EndPos() override { return leftSide ? -UIPanel::EndPos() : UIPanel::EndPos(); }
    engine::Vector2 StartPos() override { return leftSide ? -UIPanel::StartPos() : UIPanel::StartPos(); }
    void OnShow() override { ++shows; }
};

class OverlaysFixture : public AudioFixture {
protected:
    static constexpr double FrameTime = 1.0 / 60;

    OverlaysFixture() {
        engine::UI::Install(runtime, {1080, 1920});
        // The view is copied into a string of its own, so the record does not depend on the
        // caller's buffer.
        engine::UrlOpener::OverrideOpener([this](std::string_view url) { openedUrls.emplace_back(url); });
        BuildAudioManager();
        // Everything is built and wired inside one Instantiate call, so the controller's lists and
        // background are filled before the first frame runs. The canvas has to come first, because
        // Screen and CreateOverlays hang their objects on it.
        engine::Instantiate([&] {
            canvas = engine::CreateUIObject("Canvas");
            canvas->gameObject()->AddComponent<engine::Canvas>();
            canvas->gameObject()->AddComponent<MainCanvas>();
            menu = Screen("MainMenu");
            menu->leftSide = true;
            gameplay = Screen("Gameplay");
            backdrop = Screen("Backdrop");
            overlays = Scenes::CreateOverlays(canvas);
            controller = engine::GameObject::Create("UIPanelsController")->AddComponent<UIPanelsController>();
            controller->mainPanels = {{MainPanelType::MainMenu, menu}, {MainPanelType::Gameplay, gameplay}};
            controller->miscPanels = {{MiscPanelType::Settings, overlays.settings},
                                      {MiscPanelType::RateUs, overlays.rateUs},
                                      {MiscPanelType::GameplayTutorial, overlays.tutorial}};
            controller->bgPanel = backdrop;
        });
        // The backdrop starts hidden, as the scene has it.
        Group(backdrop)->SetAlpha(0);
        // Alpha and raycast blocking are separate settings of the group, so hiding the backdrop
        // takes both.
        Group(backdrop)->SetBlocksRaycasts(false);
        runtime.Step(FrameTime);
    }

    StandInScreen* Screen(const std::string& name) {
        auto* rect = UiBuild::StretchedObject(name, canvas);
        rect->gameObject()->AddComponent<engine::CanvasGroup>();
        return rect->gameObject()->AddComponent<StandInScreen>();
    }

    static engine::CanvasGroup* Group(const engine::Component* panel) {
        return panel->gameObject()->GetComponent<engine::CanvasGroup>();
    }
    // Seen: shown and not faded out.
    static bool Visible(const UIPanel* panel) { return Group(panel)->alpha() > 0; }
    static engine::Vector2 Position(const engine::Component* panel) {
        return engine::GetRectTransform(panel->gameObject())->anchoredPosition();
    }

    // Rounds to the nearest whole frame: 0.5 s is 30 frames even if the division comes out a hair
    // under 30. Anything below half a frame runs none.
    void Advance(double seconds) {
        const int frames = static_cast<int>(seconds / FrameTime + 0.5);
        for (int i = 0; i < frames; ++i) runtime.Step(FrameTime);
    }
    // Each event gets a frame of its own, so a tap takes two frames and the press is processed
    // before the release arrives.
    void Pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) {
        engine::Input::Feed({kind, 0, at});
        runtime.Step(FrameTime);
    }
    // A press and release on the middle of a component's rectangle.
    void Tap(const engine::Component& target) {
        const engine::Vector2 middle = engine::GetRectTransform(target.gameObject())->position().xy();
        Pointer(engine::PointerEvent::Kind::Down, middle);
        Pointer(engine::PointerEvent::Kind::Up, middle);
    }
    void TapAt(engine::Vector2 screen) {
        Pointer(engine::PointerEvent::Kind::Down, screen);
        Pointer(engine::PointerEvent::Kind::Up, screen);
    }
    void PressBack() {
        engine::Input::FeedBackKey();
        runtime.Step(FrameTime);
    }
    int Clicks() const { return static_cast<int>(PlayingOf(clips.ButtonClickSound).size()); }

    engine::RectTransform* canvas = nullptr;
    StandInScreen* menu = nullptr;
    StandInScreen* gameplay = nullptr;
    StandInScreen* backdrop = nullptr;
    Scenes::Overlays overlays;
    UIPanelsController* controller = nullptr;
    std::vector<std::string> openedUrls;
};
