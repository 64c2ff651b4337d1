// The hint-button row as the designers build it: which buttons the Classic record shows, spending
// an owned hint or buying one with coins, the gates, the row's events and the watch-ad reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Gameplay/GameField/HintButton.h"
#include "Gameplay/GameField/HintButtonsProvider.h"
#include "Levels/SaveSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/NetworkReachability.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/Sounds/AudioFixture.h"
#include "scenes/AdsSetup.h"
#include "scenes/HintButtonsTemplate.h"
#include "support/LogCapture.h"

namespace {

using ButtonType = HintButton::ButtonType;

// Runs the row with real input, sound, save data and ads, but with time that moves only when
// stepped. The save data is shared by all buttons, and a row reads it when enabled. A test
// therefore sets the Classic record first, creates the row, taps, and then compares balance,
// counters, sounds and events.
class HintButtonsTest : public AudioFixture {
protected:
    HintButtonsTest() {
        engine::UI::Install(runtime, {1080, 1920});
        // Ads answer after 1 s of real time; the headless player watches each to its end.
        engine::AdNetwork::Configure(engine::AdSettings{1.0, 1.0, 0.0});
        engine::AdNetwork::SetDisplay(display);
        // Makes ad loading independent of whether the machine running the tests is online.
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        BuildAudioManager();
        Scenes::CreateAdService();
        canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
    }

    // The row as a gameplay screen shows it, with the Classic record at `record`.
    HintButtonsProvider* Row(int record) {
        // The record has to be written before the row is created, because the buttons to show are
        // chosen when the row is enabled.
        Data().clasicGameplayLevelInfo.SetGameplayRecord(record);
        auto* row = engine::Instantiate(&Scenes::CreateHintButtons, canvas);
        runtime.Step(0.1);
        return row;
    }
    static PlayerSaveData& Data() { return SaveSystem::SaveData(); }

    // A press and release over the component's object, as the player taps it.
    void Tap(engine::Component& target) {
        // The tap goes through the input system at the object's position and does not call the
        // button, so a hidden button gets nothing. Both events are queued first and the single
        // step then handles them.
        const engine::Vector3 at = engine::GetRectTransform(target.gameObject())->position();
        engine::Input::Feed({engine::PointerEvent::Kind::Down, 0, at.xy()});
        engine::Input::Feed({engine::PointerEvent::Kind::Up, 0, at.xy()});
        runtime.Step(0.1);
    }
    // Sounds from earlier taps may still be counted, so a test with several taps compares against
    // a count taken beforehand.
    int Played(const engine::AudioClipPtr& clip) const { return static_cast<int>(PlayingOf(clip).size()); }
    // Asks for the state within the hierarchy: a part that is active itself but sits under a
    // hidden parent counts as not shown.
    static bool Shown(const engine::Component& part) { return part.gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Handle<engine::GameObject>& part) { return part->activeInHierarchy(); }

    std::shared_ptr<engine::HeadlessAdDisplay> display = std::make_shared<engine::HeadlessAdDisplay>(true);
    engine::RectTransform* canvas = nullptr;
};

// ---------------------------------------------------------------- which buttons show

TEST_F(HintButtonsTest, TheClassicRecordDecidesWhichButtonsShow) {
    // The thresholds are 1 for find-letter, 4 for rotate, 5 for the wand and 6 for the ad. The
    // cases cover every record from 0 to 6, so a threshold off by one fails, and 40 checks that
    // nothing disappears again later.
    struct Case {
        int record;
        bool findLetter, rotate, magicWand, watchAd;
    };
    const Case cases[] = {
        {0, false, false, false, false}, {1, true, false, false, false}, {2, true, false, false, false},
        {3, true, false, false, false},  {4, true, true, false, false},  {5, true, true, true, false},
        {6, true, true, true, true},     {40, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record));
        auto* row = Row(c.record);
        EXPECT_EQ(Shown(row->Hint()), c.findLetter);
        EXPECT_EQ(Shown(*row->fieldRotate), c.rotate);
        EXPECT_EQ(Shown(row->MagicWand()), c.magicWand);
        EXPECT_EQ(Shown(*row->watchAd), c.watchAd);
        // The old row goes before the next is created, so two rows do not share the canvas.
        engine::Object::Destroy(row->gameObject());
        runtime.Step(0.1);
    }
}

TEST_F(HintButtonsTest, TheRecordIsReadOnlyWhenTheRowIsEnabledAndInEveryMode) {
    // Both are far above every threshold while Classic stays at 3, one short of rotate, so reading
    // the wrong mode would show the button.
    Data().quizGameplayLevelInfo.SetGameplayRecord(30);
    Data().blitzGameplayLevelInfo.SetGameplayRecord(30);
    auto* row = Row(3);
    EXPECT_FALSE(Shown(*row->fieldRotate)) << "the other modes' records do not count";
    Data().clasicGameplayLevelInfo.SetGameplayRecord(6);
    runtime.Step(0.1);
    EXPECT_FALSE(Shown(*row->fieldRotate)) << "a record grown during play waits for the next screen";
    // Switching the row off and on makes it read the record again, and the buttons are right at
    // once, without a frame in between.
    row->gameObject()->SetActive(false);
    row->gameObject()->SetActive(true);
    EXPECT_TRUE(Shown(*row->fieldRotate));
    EXPECT_TRUE(Shown(*row->watchAd));
}

TEST_F(HintButtonsTest, AHiddenButtonCannotBeTapped) {
    // At record 1 only find-letter is shown, so both buttons tapped below are hidden.
    auto* row = Row(1);
    int rotations = 0;
    row->OnFieldRotate().AddListener([&] { ++rotations; });
    const int wandHints = Data().magicWandHintAmount;
    Tap(*row->fieldRotate);
    Tap(row->MagicWand());
    EXPECT_EQ(rotations, 0);
    EXPECT_EQ(Data().magicWandHintAmount, wandHints);
}

// ---------------------------------------------------------------- spending and buying

TEST_F(HintButtonsTest, AClickSpendsAnOwnedHintOrBuysOneWithCoinsOrDoesNothing) {
    // An owned hint is spent first and the coins stay untouched; with none owned the price is
    // taken and the counter does not move. So -2 owned with 30 coins ends at -2 and 30 - 25 = 5.
    // With too few coins nothing changes. A null badgeText means the price is showing and the
    // badge's text is not checked.
    struct Case {
        const char* name;
        ButtonType type;
        int owned, money;
        // expected
        int ownedAfter, moneyAfter, uses;
        bool badgeShown;
        const char* badgeText;
    };
    // The template's prices: 40 for the wand, 25 for a find-letter hint.
    const Case cases[] = {
        {"wand, several owned", ButtonType::MagicWand, 3, 100, 2, 100, 1, true, "2"},
        {"find letter, several owned", ButtonType::FindLetter, 3, 100, 2, 100, 1, true, "2"},
        {"the last one owned", ButtonType::MagicWand, 1, 0, 0, 0, 1, false, nullptr},
        {"none owned, rich", ButtonType::FindLetter, 0, 100, 0, 75, 1, false, nullptr},
        {"none owned, exactly the price", ButtonType::MagicWand, 0, 40, 0, 0, 1, false, nullptr},
        {"none owned, one coin short", ButtonType::MagicWand, 0, 39, 0, 39, 0, false, nullptr},
        {"none owned, one coin short of a letter", ButtonType::FindLetter, 0, 24, 0, 24, 0, false, nullptr},
        {"a negative count counts as none", ButtonType::FindLetter, -2, 30, -2, 5, 1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* row = Row(6);
        HintButton& button = c.type == ButtonType::MagicWand ? row->MagicWand() : row->Hint();
        HintButton& other = c.type == ButtonType::MagicWand ? row->Hint() : row->MagicWand();
        // References into the save data, so after the tap they show the new values without being
        // read again.
        int& count =
            c.type == ButtonType::MagicWand ? Data().magicWandHintAmount : Data().letterFindHintAmount;
        int& otherCount =
            c.type == ButtonType::MagicWand ? Data().letterFindHintAmount : Data().magicWandHintAmount;
        count = c.owned;
        // A fixed amount in the other button's counter, to catch a click that spends from the
        // wrong one.
        otherCount = 7;
        Data().SetMoney(c.money);
        // The counts were written behind the button's back; disabling and enabling it makes it
        // show them before the tap.
        button.SetEnabled(false);
        button.SetEnabled(true);
        const std::string designerPrice = button.priceText->text();
        int uses = 0, otherUses = 0, anyHint = 0;
        button.OnHintButtonClick.AddListener([&] { ++uses; });
        other.OnHintButtonClick.AddListener([&] { ++otherUses; });
        row->OnUseAnyHint.AddListener([&] { ++anyHint; });
        const int hintSounds = Played(clips.HintSound);

        Tap(button);
        EXPECT_EQ(count, c.ownedAfter);
        EXPECT_EQ(otherCount, 7);
        EXPECT_EQ(Data().Money(), c.moneyAfter);
        EXPECT_EQ(uses, c.uses);
        EXPECT_EQ(otherUses, 0);
        // The row reports a use exactly when the button does, so a refused purchase stays silent
        // here too.
        EXPECT_EQ(anyHint, c.uses);
        EXPECT_EQ(Played(clips.HintSound) - hintSounds, c.uses);
        EXPECT_EQ(Shown(button.amountPanel), c.badgeShown);
        // Exactly one of the two panels is visible: the badge while hints are left, the price
        // otherwise.
        EXPECT_EQ(Shown(button.pricePanel), !c.badgeShown);
        if (c.badgeText) {
            EXPECT_EQ(button.amountText->text(), c.badgeText);
        }
        EXPECT_EQ(button.priceText->text(), designerPrice) << "nothing writes the designers' price";
        engine::Object::Destroy(row->gameObject());
        runtime.Step(0.1);
    }
}

TEST_F(HintButtonsTest, ABoughtUseIsReportedBeforeTheCoinsAreTaken) {
    auto* row = Row(6);
    Data().letterFindHintAmount = 0;
    Data().SetMoney(100);
    int moneyAtUse = -1, moneyChanges = 0;
    // The listener runs in the middle of the click and still sees all 100 coins; the 25 are taken
    // only after it returns. Code that reads the balance in this event sees the amount before the
    // purchase.
    row->Hint().OnHintButtonClick.AddListener([&] { moneyAtUse = Data().Money(); });
    PlayerSaveData::OnMoneyChange.AddListener([&] { ++moneyChanges; });
    Tap(row->Hint());
    EXPECT_EQ(moneyAtUse, 100);
    EXPECT_EQ(Data().Money(), 75);
    EXPECT_EQ(moneyChanges, 1) << "the coin counter hears of the price";
    // The event belongs to the class and not to this row, so a listener left behind would outlive
    // the local counter it refers to.
    PlayerSaveData::OnMoneyChange.RemoveAllListeners();
}

TEST_F(HintButtonsTest, AGateThatSaysNoLeavesEverythingAsItWas) {
    auto* row = Row(6);
    Data().magicWandHintAmount = 2;
    Data().letterFindHintAmount = 0;
    Data().SetMoney(100);
    // The gates capture these by reference, so changing them later opens the gates without
    // assigning new ones.
    bool wandAllowed = false, letterAllowed = false;
    int gateCalls = 0, uses = 0, anyHint = 0;
    row->MagicWand().CanUseButton = [&] {
        ++gateCalls;
        return wandAllowed;
    };
    row->Hint().CanUseButton = [&] { return letterAllowed; };
    row->OnUseMagicWand().AddListener([&] { ++uses; });
    row->OnUseHint().AddListener([&] { ++uses; });
    row->OnUseAnyHint.AddListener([&] { ++anyHint; });
    // The badge is made to show something else: a refused click must not even refresh it.
    row->MagicWand().amountText->SetText("stale");

    Tap(row->MagicWand());
    Tap(row->Hint());
    EXPECT_EQ(Data().magicWandHintAmount, 2);
    EXPECT_EQ(Data().Money(), 100);
    EXPECT_EQ(uses + anyHint, 0);
    EXPECT_EQ(Played(clips.HintSound), 0);
    EXPECT_EQ(row->MagicWand().amountText->text(), "stale");
    // The counter was set to 0 after the row appeared, so any refresh would have swapped the badge
    // for the price.
    EXPECT_TRUE(Shown(row->Hint().amountPanel)) << "the badge of the enable, not refreshed";

    // The same two taps now go through: the wand drops from 2 to 1, and find-letter, with none
    // owned, costs 100 - 25 = 75 coins left.
    wandAllowed = letterAllowed = true;
    Tap(row->MagicWand());
    Tap(row->Hint());
    // Only the wand's gate counts its calls: one for the refused tap and one for the accepted tap.
    EXPECT_EQ(gateCalls, 2) << "asked anew at every click";
    EXPECT_EQ(Data().magicWandHintAmount, 1);
    EXPECT_EQ(Data().Money(), 75);
    EXPECT_EQ(uses, 2);
    EXPECT_EQ(row->MagicWand().amountText->text(), "1");
    EXPECT_TRUE(Shown(row->Hint().pricePanel));
}

TEST_F(HintButtonsTest, AButtonTypeWithNoCounterFailsToShowAndSpendsNothing) {
    LogCapture log;
    auto* row = Row(6);
    HintButton& wand = row->MagicWand();
    wand.SetEnabled(false);
    // A value with no counter behind it, set while the button is disabled so that enabling it runs
    // into the problem. It must end in a log message, and the tap after it must touch neither
    // counter nor the coins.
    wand.buttonType = static_cast<ButtonType>(2);
    wand.SetEnabled(true);
    EXPECT_TRUE(log.Contains("No hint counter for button type 2"));
    const int wandHints = Data().magicWandHintAmount, letterHints = Data().letterFindHintAmount;
    const int money = Data().Money();
    Tap(wand);
    EXPECT_EQ(Data().magicWandHintAmount, wandHints);
    EXPECT_EQ(Data().letterFindHintAmount, letterHints);
    EXPECT_EQ(Data().Money(), money);
}

// ---------------------------------------------------------------- the row's events

TEST_F(HintButtonsTest, EveryRotateClickAndEveryPaidUseIsAnyHintWhileTheRowIsEnabled) {
    auto* row = Row(6);
    // One hint of each kind and no coins: the first tap on each button succeeds and the second on
    // find-letter has nothing to pay with.
    Data().magicWandHintAmount = 1;
    Data().letterFindHintAmount = 1;
    Data().SetMoney(0);
    int anyHint = 0, rotations = 0;
    row->OnUseAnyHint.AddListener([&] { ++anyHint; });
    row->OnFieldRotate().AddListener([&] { ++rotations; });

    Tap(*row->fieldRotate);
    Tap(*row->fieldRotate);
    EXPECT_EQ(rotations, 2);
    EXPECT_EQ(anyHint, 2) << "also when the board may refuse to turn";
    Tap(row->MagicWand());
    Tap(row->Hint());
    EXPECT_EQ(anyHint, 4);
    Tap(row->Hint());
    EXPECT_EQ(anyHint, 4) << "too poor: nothing used";

    // Disabling the row only disconnects its combined event. The buttons stay tappable, so the
    // rotation is still reported while the any-hint count stands still.
    row->SetEnabled(false);
    Tap(*row->fieldRotate);
    EXPECT_EQ(rotations, 3);
    EXPECT_EQ(anyHint, 4);
    row->SetEnabled(true);
    Tap(*row->fieldRotate);
    // A second connection left over from the first enabling would give 6.
    EXPECT_EQ(anyHint, 5) << "enabled again, connected once";
}

// ---------------------------------------------------------------- watching an ad

TEST_F(HintButtonsTest, AWatchedAdPays100CoinsWithTheBonusSound) {
    auto* row = Row(6);
    runtime.Step(1.0);  // the ads have loaded
    Data().SetMoney(20);
    Tap(*row->watchAd);
    // Stops the test here if no ad opened, since the payment checks below would mean nothing.
    ASSERT_NE(display->page(), nullptr);
    EXPECT_EQ(Data().Money(), 20) << "paid when the network reports the reward";
    // The first step carries the clock past the end of the ad; the second allows one more frame
    // before the balance is read.
    runtime.Step(engine::AdPage::WatchSeconds + 0.1);
    runtime.Step(0.1);
    EXPECT_EQ(Data().Money(), 120);
    EXPECT_EQ(Played(clips.BonusSound), 1);
}

TEST_F(HintButtonsTest, TheRewardIsPaidEvenWhenTheRowIsGoneBeforeTheAdEnds) {
    auto* row = Row(6);
    runtime.Step(1.0);
    Data().SetMoney(0);
    Tap(*row->watchAd);
    ASSERT_NE(display->page(), nullptr);
    // The row is destroyed while the ad is still open, so the payment cannot depend on the row or
    // its button.
    engine::Object::Destroy(row->gameObject());
    runtime.Step(engine::AdPage::WatchSeconds + 0.1);
    runtime.Step(0.1);
    EXPECT_EQ(Data().Money(), 100);
}

TEST_F(HintButtonsTest, WithNoAdLoadedNothingIsPaid) {
    auto* row = Row(6);
    Data().SetMoney(0);
    // Creating the row and tapping take 0.1 s each, well short of the 1 s an ad needs to load, so
    // there is none to show.
    Tap(*row->watchAd);
    EXPECT_EQ(display->page(), nullptr);
    // Waits as long as a watched ad would take, to show that the failed tap is not made good
    // later.
    runtime.Step(engine::AdPage::WatchSeconds + 0.1);
    EXPECT_EQ(Data().Money(), 0);
    EXPECT_EQ(Played(clips.BonusSound), 0);
}

}  // namespace
