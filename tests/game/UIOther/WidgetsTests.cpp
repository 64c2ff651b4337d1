// Counters of the save document, the toggle and the indexed button.
#include <gtest/gtest.h>

#include "Levels/SaveSystem.h"
#include "UIOther/CoinsOnTheWay.h"
#include "UIOther/CustomToggle.h"
#include "UIOther/DataCounter.h"
#include "UIOther/IndexableButton.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "game/Sounds/AudioFixture.h"
#include "support/LogCapture.h"

using engine::Vector2;

namespace {

// Shared by the counter, toggle and button tests. The base fixture supplies the runtime and the
// clips, and its audio manager is built here so that button clicks can be counted.
class WidgetsTest : public AudioFixture {
protected:
    WidgetsTest() {
        engine::UI::Install(runtime, {1080, 1920});
        BuildAudioManager();
        canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
    }
    engine::RectTransform* canvas = nullptr;
    // Fills in the text, type and template inside the builder, so the counter is complete when
    // Instantiate returns. It has no parent, because these tests only read its text.
    DataCounter* Counter(DataCounter::CounterType type, const std::string& pattern) {
        return engine::Instantiate([&] {
            auto* rect = engine::CreateUIObject("counter");
            auto* counter = rect->gameObject()->AddComponent<DataCounter>();
            counter->counterText = rect->gameObject()->AddComponent<engine::Text>();
            counter->counterType = type;
            counter->counterString = pattern;
            return counter;
        });
    }
    static std::string Shown(DataCounter* counter) { return counter->counterText->text(); }
    int Clicks() const { return static_cast<int>(PlayingOf(clips.ButtonClickSound).size()); }
    // A frame of 0.125 s is exact in binary, so frame counts add up without rounding: 4 frames are
    // exactly 0.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(0.125);
    }
};

}  // namespace

TEST_F(WidgetsTest, CounterShowsItsSaveValueThroughTheTemplateAndFollowsChanges) {
    auto* money = Counter(DataCounter::CounterType::Money, "{n}");
    auto* twice = Counter(DataCounter::CounterType::Money, "{n} из {n}");
    // A template without {n} must come through unchanged, whatever the value is.
    auto* plain = Counter(DataCounter::CounterType::Money, "Монеты");
    // Start runs in the first step, not on creation, so the counters get one step before their
    // texts are read.
    runtime.Step(0.125);
    EXPECT_EQ(Shown(money), "100");
    EXPECT_EQ(Shown(twice), "100 из 100");
    EXPECT_EQ(Shown(plain), "Монеты");
    // There is no step between the change and the check, so the text has to be rewritten by the
    // save's own notification and not by a later frame.
    SaveSystem::SaveData().SetMoney(175);
    EXPECT_EQ(Shown(money), "175") << "at once, inside the change";
    // With no coins on the way a negative balance is shown as it is, not cut off at zero.
    SaveSystem::SaveData().SetMoney(-5);
    EXPECT_EQ(Shown(money), "-5");
}

// A found word's coins are in the save at once; the coin counter shows each as its picture
// arrives, and never hides more coins than the player still holds.
TEST_F(WidgetsTest, CoinCounterShowsACreditedCoinWhenItArrives) {
    auto* money = Counter(DataCounter::CounterType::Money, "{n}");
    auto* level = Counter(DataCounter::CounterType::LevelClassicNum, "{n}");
    runtime.Step(0.125);
    // Each credit adds one coin to the save and holds one back from the counter: the save goes
    // from 100 to 102, and the text shows 102 - 2 = 100.
    auto first = CoinsOnTheWay::Credit();
    auto second = CoinsOnTheWay::Credit();
    EXPECT_EQ(SaveSystem::SaveData().Money(), 102);
    EXPECT_EQ(Shown(money), "100") << "both still on their way";
    // Only the money counter subtracts coins on the way; a level counter that did so too would
    // show -2 here.
    EXPECT_EQ(Shown(level), "0");
    first.Arrive();
    EXPECT_EQ(Shown(money), "101");
    // Arriving again must not release the coin still held by `second`, or the text would jump to
    // 102.
    first.Arrive();
    EXPECT_EQ(Shown(money), "101") << "a coin arrives once";
    // One coin is still on the way, so a plain subtraction would give 0 - 1 = -1; the amount held
    // back is limited to what the player has.
    SaveSystem::SaveData().SetMoney(0);
    EXPECT_EQ(Shown(money), "0") << "spent before it arrived";
    { auto gone = std::move(second); }
    EXPECT_EQ(Shown(money), "0");
    EXPECT_EQ(CoinsOnTheWay::Count(), 0) << "a coin dropped on the way counts as arrived";
}

TEST_F(WidgetsTest, LevelCountersAllHearAnyRecordChange) {
    auto* blitz = Counter(DataCounter::CounterType::LevelBlitzNum, "Уровень {n}");
    runtime.Step(0.125);
    SaveSystem::SaveData().blitzGameplayLevelInfo.SetGameplayRecord(7);
    EXPECT_EQ(Shown(blitz), "Уровень 7");
    // Disabling cuts the counter off from change notifications but leaves its last text standing.
    // An explicit UpdateText still reads the current save value.
    blitz->SetEnabled(false);
    SaveSystem::SaveData().blitzGameplayLevelInfo.SetGameplayRecord(8);
    EXPECT_EQ(Shown(blitz), "Уровень 7") << "a disabled counter misses changes";
    blitz->UpdateText();
    EXPECT_EQ(Shown(blitz), "Уровень 8");
}

TEST_F(WidgetsTest, CountTweenOwnsTheTextOnlyWhileItPlays) {
    auto* money = Counter(DataCounter::CounterType::Money, "{n}");
    runtime.Step(0.125);
    auto sequence = engine::Tweens::NewSequence();
    // The interval lasts 6 frames and the count 4, so the count runs from 0.75 s to 1.25 s.
    // Creating the tween early must not take over the text before its turn comes.
    sequence.AppendInterval(0.75f).Append(money->AnimateData(100, 175, 0.5f));
    SaveSystem::SaveData().SetMoney(175);
    Frames(2);
    SaveSystem::SaveData().SetMoney(175);
    EXPECT_EQ(Shown(money), "175") << "before the tween starts, the save value shows";
    // Seven frames have now passed, 0.875 s, which is 0.125 s into the count and well short of its
    // end.
    Frames(5);  // into the count
    const std::string counting = Shown(money);
    money->UpdateText();
    EXPECT_EQ(Shown(money), counting) << "while counting, refreshes are ignored";
    EXPECT_NE(counting, "175");
    // This reaches 1.375 s, past the end at 1.25 s, so the text has settled on the final value and
    // the counter is free again.
    Frames(4);
    EXPECT_EQ(Shown(money), "175");
    SaveSystem::SaveData().SetMoney(200);
    EXPECT_EQ(Shown(money), "200") << "after the count the counter follows the save again";
}

TEST_F(WidgetsTest, BadCounterTypeFailsWhenEnabled) {
    auto* rect = engine::CreateUIObject("counter");
    // Switched off first, so that OnEnable waits until the text and the bad type are set.
    rect->gameObject()->SetActive(false);
    auto* counter = rect->gameObject()->AddComponent<DataCounter>();
    counter->counterText = rect->gameObject()->AddComponent<engine::Text>();
    counter->counterType = static_cast<DataCounter::CounterType>(9);
    // Capturing has to begin before activation, since OnEnable logs during SetActive.
    LogCapture log;
    rect->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains("DataCounter.OnEnable: No counter of type 9"));
    runtime.Step(0.125);
    EXPECT_TRUE(log.Contains("DataCounter.Start: No counter of type 9"));
    EXPECT_EQ(Shown(counter), "") << "nothing shown for a type that is no counter";
    // In OnEnable and Start the failure ends up in the log, whereas a direct call passes the
    // exception on to its caller.
    EXPECT_THROW(counter->UpdateText(), std::out_of_range);
}

namespace {

// Adds a 200 × 100 toggle centred at (540, 960), the point Press touches. Its handle travels
// between x = -50 (off) and x = 50 (on) in 0.5 s, or 4 frames.
class ToggleTest : public WidgetsTest {
protected:
    ToggleTest() {
        toggle = engine::Instantiate([&] {
            auto* rect = engine::CreateUIObject("toggle", canvas);
            rect->SetSizeDelta({200, 100});
            rect->SetPosition({540, 960, 0});
            auto* t = rect->gameObject()->AddComponent<CustomToggle>();
            t->background = rect->gameObject()->AddComponent<engine::UIImage>();
            auto on = std::make_shared<engine::Sprite>();
            on->name = "on";
            auto off = std::make_shared<engine::Sprite>();
            off->name = "off";
            t->spriteOn = on;
            t->spriteOff = off;
            t->handleRectTransform = engine::CreateUIObject("handle", rect);
            t->offAnchorPos = {-50, 0};
            t->onAnchorPos = {50, 0};
            t->animationTime = 0.5f;
            t->state = true;
            return t;
        });
        // Records each raised state in order, so a test can check both the values and how often
        // the event fired.
        toggle->OnStateChange.AddListener([this](bool s) { changes.push_back(s); });
    }
    // Down and up are both fed before a single step, so a whole tap is handled within one frame.
    void Press() {
        engine::Input::Feed({engine::PointerEvent::Kind::Down, 0, {540, 960}});
        engine::Input::Feed({engine::PointerEvent::Kind::Up, 0, {540, 960}});
        runtime.Step(0.125);
    }
    float HandleX() const { return toggle->handleRectTransform->anchoredPosition().x; }

    CustomToggle* toggle = nullptr;
    std::vector<bool> changes;
};

}  // namespace

TEST_F(ToggleTest, PressFlipsSlidesAndClicks) {
    // Puts the toggle in a known state without raising the event, so `changes` holds only what the
    // press causes.
    toggle->SetState(true, false);
    Press();
    EXPECT_FALSE(toggle->State());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(toggle->background->sprite()->name, "off") << "the sprite changes at once";
    EXPECT_EQ(Clicks(), 1);
    Frames(4);
    EXPECT_FLOAT_EQ(HandleX(), -50);
}

TEST_F(ToggleTest, SecondPressSlidesBackFromWhereTheHandleIs) {
    toggle->SetState(true, false);
    Press();
    Frames(1);
    const float midway = HandleX();
    EXPECT_LT(midway, 50);
    EXPECT_GT(midway, -50);
    // Pressed while the first slide is still running; the new slide has to replace it, or the two
    // would pull the handle in opposite directions.
    Press();
    EXPECT_TRUE(toggle->State());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    Frames(1);
    EXPECT_GT(HandleX(), midway) << "it slides back from where the first slide left it";
    EXPECT_LT(HandleX(), 50);
    Frames(5);
    EXPECT_FLOAT_EQ(HandleX(), 50);
}

TEST_F(ToggleTest, SetStateJumpsAndRaisesOnlyWhenAsked) {
    toggle->SetState(false, false);
    EXPECT_TRUE(changes.empty());
    // No step has run since SetState, so the handle was placed directly and not by a slide.
    EXPECT_FLOAT_EQ(HandleX(), -50);
    EXPECT_EQ(Clicks(), 0) << "no sound";
    // A listener that changes the state again decides what is shown.
    toggle->OnStateChange.AddListener([this](bool) { toggle->state = false; });
    // The event is raised before the sprite is chosen: the state becomes true, the listener sets
    // it back to false, and the sprite follows the state as it then stands. Writing the field
    // raises nothing, so only one change is recorded.
    toggle->SetState(true, true);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(toggle->background->sprite()->name, "off");
}

TEST_F(WidgetsTest, IndexedButtonReportsOnPressEvenWhenDraggedOff) {
    auto* button = engine::Instantiate([&] {
        auto* rect = engine::CreateUIObject("star", canvas);
        rect->SetSizeDelta({100, 100});
        rect->SetPosition({300, 300, 0});
        rect->gameObject()->AddComponent<engine::UIImage>();
        auto* b = rect->gameObject()->AddComponent<IndexableButton>();
        b->index = 3;
        return b;
    });
    std::vector<int> pressed;
    button->OnClick.AddListener([&](int i) { pressed.push_back(i); });
    // The button covers 250 to 350 on both axes, so the pointer goes down inside it and comes up
    // far outside. A button that waited for a release over itself would report nothing; this one
    // reports index 3 exactly once, with one click sound.
    engine::Input::Feed({engine::PointerEvent::Kind::Down, 0, {300, 300}});
    engine::Input::Feed({engine::PointerEvent::Kind::Move, 0, {900, 900}});
    engine::Input::Feed({engine::PointerEvent::Kind::Up, 0, {900, 900}});
    runtime.Step(0.125);
    EXPECT_EQ(pressed, std::vector<int>{3});
    EXPECT_EQ(Clicks(), 1);
}
