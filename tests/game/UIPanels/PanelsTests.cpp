// Panels sliding and blurring, the panel controller's registries and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIOther/MainCanvas.h"
#include "UIPanels/OtherPanels/BlurPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIImage.h"

using engine::Vector2;

namespace {

// A panel that notes its hooks and what the back key did to it.
class TestPanel : public UIPanel {
public:
    // Points at the fixture's list, which all its panels share, so the order of entries is the
    // order of hooks across panels. The hooks write through it unchecked, so it must be set before
    // one can run.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    std::function<void()> onEscape;
    bool leftSide = false;  // enters from and leaves to the left, like the main menu

    using UIPanel::rectTransform;

protected:
    // Negating both turns the off-screen place (1080, 0) into (-1080, 0), for entering as well as
    // for leaving.
    Vector2 EndPos() override { return leftSide ? -UIPanel::EndPos() : UIPanel::EndPos(); }
    Vector2 StartPos() override { return leftSide ? -UIPanel::StartPos() : UIPanel::StartPos(); }
    void OnShow() override { journal->push_back(name + ".OnShow"); }
    void OnHide() override { journal->push_back(name + ".OnHide"); }
    // The entry is written before the handler runs, so it stands ahead of whatever the handler
    // itself causes, such as the OnHide of a panel that closes itself.
    void OnEscapeClick() override {
        journal->push_back(name + ".Escape");
        if (onEscape) onEscape();
    }
};

// Opens up two inherited members for the tests: ShowPanel, which takes a completion callback that
// Show does not, and the image whose material carries the blur.
class TestBlurPanel : public BlurPanel {
public:
    using BlurPanel::ShowPanel;
    engine::Graphic* picture() { return image(); }
};

// Holds a controller with two main panels, two overlays and a shared background, all journaling
// into one list. Time moves only when a test calls Seconds or PressBack, so a check placed right
// after a call sees the state that the call itself left.
class PanelsTest : public ::testing::Test {
protected:
    PanelsTest() {
        engine::UI::Install(runtime, {1080, 1920});
        canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->gameObject()->AddComponent<MainCanvas>();
        controller = engine::Instantiate([&] {
            auto* c = engine::GameObject::Create("Controller")->AddComponent<UIPanelsController>();
            menu = Panel("Menu");
            menu->leftSide = true;
            gameplay = Panel("Gameplay");
            settings = Panel("Settings");
            rateUs = Panel("RateUs");
            background = Panel("Background");
            c->mainPanels = {{MainPanelType::MainMenu, menu}, {MainPanelType::Gameplay, gameplay}};
            c->miscPanels = {{MiscPanelType::Settings, settings}, {MiscPanelType::RateUs, rateUs}};
            c->bgPanel = background;
            return c;
        });
        // The background starts hidden, as the scene must have it.
        background->canvasGroupForTest()->SetAlpha(0);
        // Whatever the set-up noted is dropped, so a test's journal holds only what its own calls
        // caused.
        journal.clear();
    }

    struct PanelWithGroup : TestPanel {
        engine::CanvasGroup* canvasGroupForTest() { return canvasGroup(); }
    };

    // Anchors in opposite corners with a zero size delta stretch the panel over the whole canvas.
    // The canvas must exist by now, and the journal is set before the panel is handed out.
    PanelWithGroup* Panel(const std::string& name) {
        auto* rect = engine::CreateUIObject(name, canvas);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* panel = rect->gameObject()->AddComponent<PanelWithGroup>();
        panel->journal = &journal;
        panel->name = name;
        return panel;
    }
    // Steps are an eighth of a second, which a double holds exactly, so four of them make 0.5 s
    // without rounding error and end positions can be compared for equality. Zero seconds runs no
    // step at all.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8 + 0.5); ++i) runtime.Step(0.125);
    }
    // The step that delivers the key also moves running slides on by 0.125 s.
    void PressBack() {
        engine::Input::FeedBackKey();
        runtime.Step(0.125);
    }
    static float Alpha(PanelWithGroup* panel) { return panel->canvasGroupForTest()->alpha(); }

    engine::Runtime runtime;
    engine::RectTransform* canvas = nullptr;
    UIPanelsController* controller = nullptr;
    PanelWithGroup *menu = nullptr, *gameplay = nullptr, *settings = nullptr, *rateUs = nullptr,
                   *background = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

// The hidden panels wait one screen width to the right, with raycasts off so that they take no
// taps. The background is left out of the loop because the fixture sets its alpha by hand.
TEST_F(PanelsTest, StartUpShowsOnlyTheMainMenuWithoutAnimationOrHooks) {
    EXPECT_TRUE(menu->uiPanelState());
    EXPECT_EQ(Alpha(menu), 1);
    EXPECT_EQ(menu->rectTransform()->anchoredPosition(), (Vector2{0, 0}));
    for (auto* hidden : {gameplay, settings, rateUs}) {
        EXPECT_FALSE(hidden->uiPanelState());
        EXPECT_EQ(Alpha(hidden), 0);
        EXPECT_FALSE(hidden->canvasGroupForTest()->blocksRaycasts());
        EXPECT_EQ(hidden->rectTransform()->anchoredPosition(), (Vector2{1080, 0}));
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
}

TEST_F(PanelsTest, PagesSlideInFromTheRightWhileTheMenuLeavesToTheLeft) {
    // The first flag lets the OnShow and OnHide hooks run, the second asks for the slide. Both
    // apply to the panel coming in and to the one going out.
    controller->ShowMainPanel(MainPanelType::Gameplay, true, true);
    EXPECT_EQ(gameplay->rectTransform()->anchoredPosition(), (Vector2{1080, 0}));
    EXPECT_TRUE(gameplay->isInAnimation());
    EXPECT_TRUE(menu->isInAnimation());
    EXPECT_EQ(Alpha(menu), 1) << "visible until its slide ends";
    // A main panel that is still sliding out counts as on screen, so gameplay is not alone until
    // the menu's slide has ended.
    EXPECT_FALSE(controller->IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
    Seconds(0.5);
    EXPECT_EQ(gameplay->rectTransform()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(menu->rectTransform()->anchoredPosition(), (Vector2{-1080, 0}));
    EXPECT_EQ(Alpha(menu), 0);
    EXPECT_FALSE(menu->isInAnimation() || gameplay->isInAnimation());
    // The new panel's hook comes before the old one's, so code in OnHide can already find the next
    // panel marked as shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"Gameplay.OnShow", "Menu.OnHide"}));
    EXPECT_TRUE(controller->IsOnlyThisMainPanelShown(MainPanelType::Gameplay));
}

// The first call hides the menu, and clearing the journal removes that entry. The second call
// finds no other main panel to hide, so a lone OnShow remains and the screen stays where it is.
TEST_F(PanelsTest, ShowingTheShownGameplayScreenAgainRunsItsHooksAndHidesNothing) {
    controller->ShowMainPanel(MainPanelType::Gameplay, true, false);
    journal.clear();
    int shows = 0;
    gameplay->OnShowEvent().AddListener([&] { ++shows; });
    controller->ShowMainPanel(MainPanelType::Gameplay, true, false);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"Gameplay.OnShow"});
    EXPECT_EQ(gameplay->rectTransform()->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(PanelsTest, AnimatedShowOfAPanelInPlaceJumpsOutAndSlidesInAgain) {
    menu->Show(false, true);
    // No step has run yet, so the jump to the outside place happens inside Show. The slide then
    // takes half a second, and the check at 0.25 s only asks for a place between the ends,
    // whatever the easing.
    EXPECT_EQ(menu->rectTransform()->anchoredPosition(), (Vector2{-1080, 0}));
    Seconds(0.25);
    EXPECT_GT(menu->rectTransform()->anchoredPosition().x, -1080);
    EXPECT_LT(menu->rectTransform()->anchoredPosition().x, 0);
    Seconds(0.25);
    EXPECT_EQ(menu->rectTransform()->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(PanelsTest, InstantHideOfAHiddenOverlayStillRaisesAndHidesTheBackgroundAgain) {
    int hides = 0;
    settings->OnHideEvent().AddListener([&] { ++hides; });
    int backgroundHides = 0;
    background->OnHideEvent().AddListener([&] { ++backgroundHides; });
    // An odd position, so that finding the panel at (1080, 0) afterwards proves that Hide placed
    // it there even though it was hidden already.
    settings->rectTransform()->SetAnchoredPosition({5, 5});
    // The false first flag holds back the OnHide hook but not OnHideEvent, which is raised all the
    // same. With no overlay shown, the background is told to hide again too.
    settings->Hide(false, false);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(backgroundHides, 1);
    EXPECT_EQ(settings->rectTransform()->anchoredPosition(), (Vector2{1080, 0}));
}

// Showing one overlay hides the other, and the background goes only when no overlay is marked as
// shown. The order matters: if settings were hidden before rate-us is marked, the background would
// start to leave in between.
TEST_F(PanelsTest, OverlaysShareTheBackgroundUntilTheLastOneCloses) {
    controller->ShowMiscPanel(MiscPanelType::Settings, true, true);
    EXPECT_TRUE(background->uiPanelState());
    Seconds(0.5);
    controller->ShowMiscPanel(MiscPanelType::RateUs, true, true);
    EXPECT_TRUE(background->uiPanelState()) << "rate-us was marked shown before settings started to hide";
    Seconds(0.5);
    EXPECT_FALSE(settings->uiPanelState());
    rateUs->Hide(true, true);
    EXPECT_FALSE(background->uiPanelState()) << "hidden as the last overlay starts its slide";
    EXPECT_TRUE(background->isInAnimation());
    controller->ShowMiscPanel(MiscPanelType::RateUs, true, true);
    // The repeated call runs the hook again although the panel is already shown, which makes three
    // OnShow entries: one from the first opening and two from here.
    controller->ShowMiscPanel(MiscPanelType::RateUs, true, true);
    EXPECT_TRUE(background->uiPanelState());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "RateUs.OnShow"), 3);
}

// The menu quits only if it finds itself alone. The first press must therefore close the overlay
// without a quit, and only the second, made after the slide has ended, may reach that branch.
TEST_F(PanelsTest, BackKeyClosesTheOverlayAndDoesNotQuitFromTheMenu) {
    menu->onEscape = [&] {
        if (controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) journal.push_back("Quit");
    };
    settings->onEscape = [&] { settings->Hide(true, true); };
    controller->ShowMiscPanel(MiscPanelType::Settings, true, true);
    Seconds(0.5);
    PressBack();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Quit"), 0);
    EXPECT_FALSE(settings->uiPanelState());
    Seconds(0.5);
    PressBack();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Quit"), 1);
}

// The press comes 0 s into the slides and its step takes them to 0.125 s of 0.5 s, so both main
// panels are still moving and neither may react. Once they rest, the same key reaches the menu
// alone.
TEST_F(PanelsTest, SlidingPanelsIgnoreTheBackKeyAndCountAsOnScreen) {
    controller->ShowMainPanel(MainPanelType::Gameplay, false, false);
    controller->ShowMainPanel(MainPanelType::MainMenu, false, true);
    PressBack();
    EXPECT_TRUE(journal.empty()) << "the menu is still sliding in";
    EXPECT_FALSE(controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu)) << "gameplay still sliding out";
    Seconds(0.5);
    EXPECT_TRUE(controller->IsOnlyThisMainPanelShown(MainPanelType::MainMenu));
    PressBack();
    EXPECT_EQ(journal, std::vector<std::string>{"Menu.Escape"});
}

// A second call cuts into the animation of the first, or follows it with no frame between when the
// wait is 0. State, alpha and position must all match the last call, so nothing left over from the
// first may finish later.
TEST_F(PanelsTest, ThePanelEndsAsTheLastCallAsked) {
    struct Case {
        const char* name;
        bool firstShows;
        double between;
    };
    for (const Case& c : {Case{"show during hide", false, 0.25}, Case{"hide during show", true, 0.25},
                          Case{"show at once after hide", false, 0}}) {
        // Brings each round to the same shown and resting state, whatever the round before left. A
        // round that begins with an animated show then hides the panel at once, so that there is
        // something to show.
        settings->Show(false, false);
        Seconds(0.5);
        if (c.firstShows) settings->Hide(false, false);
        c.firstShows ? settings->Show(false, true) : settings->Hide(false, true);
        Seconds(c.between);
        c.firstShows ? settings->Hide(false, true) : settings->Show(false, true);
        // Twice the length of a slide, so a leftover ending of the interrupted one would have had
        // time to spoil the result.
        Seconds(1);
        const bool shown = !c.firstShows;
        EXPECT_EQ(settings->uiPanelState(), shown) << c.name;
        EXPECT_FALSE(settings->isInAnimation()) << c.name;
        EXPECT_EQ(Alpha(settings), shown ? 1 : 0) << c.name;
        EXPECT_EQ(settings->rectTransform()->anchoredPosition(), (shown ? Vector2{0, 0} : Vector2{1080, 0})) << c.name;
    }
}

TEST_F(PanelsTest, UnknownTypeFailsAfterTheBackgroundIsShown) {
    // Rate-us is the last entry of the list the fixture fills, so this removes exactly its
    // registration. The lookup then throws, but only after the background was shown, and nothing
    // takes that back.
    controller->miscPanels.pop_back();
    EXPECT_THROW(controller->ShowMiscPanel(MiscPanelType::RateUs, true, true), std::out_of_range);
    EXPECT_TRUE(background->uiPanelState());
}

namespace {

class BlurPanelTest : public PanelsTest {
protected:
    // The image gets the shared material before the blur panel is added. The test keeps its own
    // pointer to that material, to tell it apart from the panel's copy and to check that it stays
    // unchanged.
    BlurPanelTest() {
        auto* rect = engine::CreateUIObject("Blur", canvas);
        rect->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* image = rect->gameObject()->AddComponent<engine::UIImage>();
        shared = engine::Material::CreateBlur();
        image->SetMaterial(shared);
        blur = rect->gameObject()->AddComponent<TestBlurPanel>();
    }
    std::shared_ptr<engine::Material> shared;
    TestBlurPanel* blur = nullptr;
};

}  // namespace

TEST_F(BlurPanelTest, BlursInPlaceOnItsOwnMaterialCopy) {
    const Vector2 place = engine::GetRectTransform(blur->gameObject())->anchoredPosition();
    blur->Show(false, true);
    // The blur panel does not slide, so it reports no animation even while its blur is growing.
    EXPECT_FALSE(blur->isInAnimation());
    EXPECT_NE(blur->picture()->material(), shared) << "the panel blurs a copy";
    EXPECT_EQ(Extensions::GetBlurStrength(blur->picture()), 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Extensions::GetBlurStrength(blur->picture()), 3.5f);
    EXPECT_EQ(Extensions::GetBlurColor(blur->picture()), BlurPanel::BlurColor);
    // The copy has reached 3.5 while the shared material still reads 0, so other graphics using it
    // would not be blurred along.
    EXPECT_EQ(shared->GetFloat("_Size"), 0);
    EXPECT_EQ(engine::GetRectTransform(blur->gameObject())->anchoredPosition(), place);

    blur->Hide(false, true);
    Seconds(0.25);
    EXPECT_EQ(blur->GetComponent<engine::CanvasGroup>()->alpha(), 1) << "visible until the tint tween ends";
    Seconds(0.25);
    EXPECT_EQ(blur->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    EXPECT_EQ(Extensions::GetBlurStrength(blur->picture()), 0);
    EXPECT_EQ(Extensions::GetBlurColor(blur->picture()), engine::Color::White());
}

// Without animation the callback runs inside the call. With it, three steps reach 0.375 s and
// nothing has run yet; the fourth reaches 0.5 s and brings the count to two.
TEST_F(BlurPanelTest, CallbackRunsAtOnceWithoutAnimationAndAtTheEndWithIt) {
    int calls = 0;
    blur->ShowPanel(false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    blur->ShowPanel(true, [&] { ++calls; });
    Seconds(0.375);
    EXPECT_EQ(calls, 1);
    Seconds(0.125);
    EXPECT_EQ(calls, 2);
}
