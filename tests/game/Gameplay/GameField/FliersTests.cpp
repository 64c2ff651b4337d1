// Letters flying from the board to the mode's text and the coins they release, built from the
// designers' templates: where they end, their sizes, colours and timelines, the coins credited at
// once and shown on arrival, and fliers whose screen goes while they fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/GameField/FlyingCoin.h"
#include "Gameplay/GameField/FlyingLetter.h"
#include "Levels/SaveSystem.h"
#include "UIOther/CoinsOnTheWay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "scenes/FlierTemplates.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A power of two, so whole frames add up without rounding in binary: 0.5 s is 32 steps and 2.75 s
// is 176. The checks at exact landing and arrival moments rely on this.
constexpr double Frame = 1.0 / 64;
constexpr float FlightTime = 0.5f;
// OutQuad at half time: 1 - (1 - 0.5)² = 0.75, so halfway through its time a flier has covered
// three quarters of its way.
constexpr float OutQuadHalf = 0.75f;

// Each test gets its own runtime, canvas, flier parent and icon. Time moves only when the test
// steps the runtime, so a check can sit exactly on, or half a frame before, an event.
class FliersTest : public ::testing::Test {
protected:
    // UI is installed before the first UI object is made. The icon hangs from the canvas and not
    // from the fliers' parent, so it is never counted among the fliers.
    FliersTest() {
        engine::UI::Install(runtime, {1080, 1920});
        canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        fliers = engine::CreateUIObject("Fliers", canvas);
        // Anchors at opposite corners with no size delta stretch this parent over the whole
        // canvas.
        fliers->SetAnchorMin({0, 0});
        fliers->SetAnchorMax({1, 1});
        fliers->SetSizeDelta({0, 0});
        coinIcon = engine::CreateUIObject("CoinIcon", canvas);
        coinIcon->SetAnchoredPosition({400, 880});
        coinIcon->SetSizeDelta({70, 64});
        runtime.Step(Frame);
    }

    // A letter from the template at `from`, as the modes make it.
    FlyingLetter* Letter(Vector3 from) {
        // The flight time is set before DoFlyToLetter is called, so the timelines below rest on
        // FlightTime and not on the template's own value.
        auto* letter = SpawnFlier<FlyingLetter>(&Scenes::CreateFlyingLetter, fliers, from);
        letter->animationTime = FlightTime;
        return letter;
    }
    // The size grows by 20, from 40 to 60, which makes the midpoint 40 + 20 × 0.75 = 55.
    static FlyingLetter::FlyingLetterData Data(Vector3 to) {
        return {.letter = "Ж", .initialFontSize = 40, .endFontSize = 60, .endPos = to, .endColor = Red};
    }
    FlyingCoin::FlyingCoinData Coin(Vector3 start) const {
        return {.targetCoinIcon = coinIcon, .startWorldPos = start, .startHeight = 30};
    }
    // Time passes in whole frames of 1/64 s.
    void Advance(double seconds) {
        // Rounds to the nearest whole frame, so half a frame would become a full one; the test
        // that needs half frames calls runtime.Step itself.
        const int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) runtime.Step(Frame);
    }
    // Looks only under the shared parent. A test that makes its own parent has to search the whole
    // runtime instead.
    std::vector<FlyingCoin*> Coins() const {
        return fliers->gameObject()->GetComponentsInChildren<FlyingCoin>();
    }
    static engine::RectTransform* RectOf(const engine::Component* flier) {
        return engine::GetRectTransform(flier->gameObject());
    }
    // Tests compare this with a value read earlier, so they do not depend on what a new save
    // starts with.
    static int Money() { return SaveSystem::SaveData().Money(); }
    // Coins already in the save but not yet shown as arrived; this is what separates payment from
    // arrival.
    static int OnTheWay() { return CoinsOnTheWay::Count(); }

    static constexpr Color Red{0.9f, 0.1f, 0.2f, 1};
    static constexpr Vector3 Start{100, 200, 0};
    static constexpr Vector3 Target{700, 1500, 0};
    // Set 60 left of and 20 below Target, so a coin that started from the letter's landing place
    // would fail the position check.
    static constexpr Vector3 CoinStart{640, 1480, 0};

    // Declared before the runtime that uses its path: members are destroyed in reverse order, so
    // the folder outlives the runtime.
    TempFolder folder;
    engine::Runtime runtime{
        engine::RuntimeOptions{.dataFolder = folder.path(), .assetsFolder = {}, .seed = 3}};
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* fliers = nullptr;
    engine::RectTransform* coinIcon = nullptr;
};

// A tolerance of 0 demands exact equality, used where a tween has to end on its target and not
// merely close to it.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Takes the eased fraction, not the elapsed one: Start to Target at 0.75 is x = 100 + 600 × 0.75 =
// 550 and y = 200 + 1300 × 0.75 = 1175.
Vector3 Between(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

// ---------------------------------------------------------------- letters

TEST_F(FliersTest, ALetterFliesToItsTargetGrowingAndTakingTheTargetColour) {
    FlyingLetter* letter = Letter(Start);
    EXPECT_EQ(RectOf(letter)->GetSiblingIndex(), fliers->childCount() - 1) << "drawn above the others";
    const Color startColor = letter->text->color();
    // The handle turns false once the letter is destroyed, while the raw pointer would dangle;
    // after landing only the handle may be used.
    const engine::Handle<FlyingLetter> alive(letter);
    const int money = Money();
    auto flight = letter->DoFlyToLetter(Data(Target));
    // Read before any frame passes, so the call itself has to set the text and the starting size.
    EXPECT_EQ(letter->text->text(), "Ж");
    EXPECT_EQ(letter->text->fontSize(), 40);

    Advance(FlightTime / 2);
    ExpectNear(RectOf(letter)->position(), Between(Start, Target, OutQuadHalf));
    EXPECT_NEAR(letter->text->fontSize(), 40 + 20 * OutQuadHalf, 1e-3);
    EXPECT_NEAR(letter->text->color().g, startColor.g + (Red.g - startColor.g) * OutQuadHalf, 1e-4);

    Advance(FlightTime / 2);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_FALSE(alive) << "gone in the frame it landed";
    // No coin data was given, so landing must neither make a coin nor change the money.
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(Money(), money);
}

TEST_F(FliersTest, ALetterLandsExactlyWithItsEndSizeAndColour) {
    FlyingLetter* letter = Letter(Start);
    FlyingLetter::FlyingLetterData data = Data(Target);
    Vector3 landedAt;
    float landedSize = 0;
    Color landedColor;
    // The letter is gone by the end of its landing frame, so its final state can only be copied
    // out inside the completion callback, while it still exists.
    letter->DoFlyToLetter(data).OnComplete([&] {
        landedAt = RectOf(letter)->position();
        landedSize = letter->text->fontSize();
        landedColor = letter->text->color();
    });
    Advance(FlightTime);
    ExpectNear(landedAt, Target, 0);
    EXPECT_EQ(landedSize, 60);
    EXPECT_EQ(landedColor, Red);
}

TEST_F(FliersTest, KillingOrPausingTheSequenceLeavesTheLetterGrowingAndInPlace) {
    for (const bool kill : {true, false}) {
        SCOPED_TRACE(kill ? "killed" : "paused");
        FlyingLetter* letter = Letter(Start);
        const engine::Handle<FlyingLetter> alive(letter);
        auto flight = letter->DoFlyToLetter(Data(Target), Coin(CoinStart));
        Advance(FlightTime / 2);
        const Vector3 stoppedAt = RectOf(letter)->position();
        if (kill)
            flight.Kill();
        else
            flight.Pause();
        // With the quarter second already flown this makes 0.75 s, past the 0.5 s flight, so a
        // tween still running has reached its end.
        Advance(FlightTime);
        EXPECT_EQ(letter->text->fontSize(), 60) << "the size tween is not part of the sequence";
        ExpectNear(RectOf(letter)->position(), stoppedAt, 0);
        EXPECT_TRUE(alive) << "only a completed flight takes the letter away";
        EXPECT_TRUE(Coins().empty());
        EXPECT_EQ(OnTheWay(), 1) << "its coin still on the way";
        // Neither a killed nor a paused flight removes its letter, so the test does. The count
        // must fall back to 0 here, or the second pass would start with a coin left over.
        engine::Object::Destroy(letter->gameObject());
        runtime.Step(Frame);
        EXPECT_EQ(OnTheWay(), 0) << "and shown once the letter has gone";
    }
}

// ---------------------------------------------------------------- coins

TEST_F(FliersTest, ACoinIsPaidAtOnceAndRisesSpinsAndFliesIntoTheIconWhereItIsShown) {
    FlyingLetter* letter = Letter(Start);
    const int money = Money();
    letter->DoFlyToLetter(Data(Target), Coin(CoinStart));
    EXPECT_EQ(Money(), money + 1) << "in the save as the word is taken";
    EXPECT_EQ(OnTheWay(), 1);
    // The coin object does not exist until the letter lands; up to then only the count stands for
    // it.
    Advance(FlightTime);
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 1u);
    engine::RectTransform* coin = RectOf(coins[0]);
    EXPECT_EQ(coin->parent(), fliers);
    ExpectNear(coin->position(), CoinStart);
    EXPECT_EQ(coin->sizeDelta(), Vector2(48, 30)) << "the template's width, the letter's height";

    // The coin's timeline from here is 0.75 s of rising by 75, 1 s of spinning and 1 s of flight
    // to the icon, 2.75 s in all.
    Advance(0.75);
    ExpectNear(coin->position(), CoinStart + Vector3{0, 75, 0});
    // A quarter into the spin it has turned 720 × OutQuad(0.25) = 315 degrees about y: seen from
    // the front it is cos(315°) as wide.
    Advance(0.25);
    // Corners 0 and 3 are the two ends of the lower edge, so their x difference is the width seen
    // from the front: 48 × 0.707, about 33.9.
    const auto corners = coin->GetWorldCorners();
    EXPECT_NEAR(corners[3].x - corners[0].x, 48 * std::cos(315 * std::acos(-1.0f) / 180), 0.01f);
    // The spin ends here, 1.75 s after the coin appeared. Two whole turns look the same as none,
    // so the 315 degree check above is what proves that it turned.
    Advance(0.75);
    EXPECT_NEAR(engine::Quaternion::Angle(coin->rotation(), engine::Quaternion::Identity()), 0, 0.05f)
        << "two whole turns";
    ExpectNear(coin->position(), CoinStart + Vector3{0, 75, 0});

    const engine::Handle<FlyingCoin> alive(coins[0]);
    // Stops one frame short of the 2.75 s. The last frame is then split in two, because the coin
    // is destroyed on arrival and its rectangle must be read before that.
    Advance(1 - Frame);
    EXPECT_EQ(OnTheWay(), 1) << "not shown before it arrives";
    Vector3 arrivedAt;
    Vector2 arrivedSize;
    runtime.Step(Frame / 2);
    arrivedAt = coin->position();
    arrivedSize = coin->sizeDelta();
    EXPECT_EQ(OnTheWay(), 1) << "half a frame early";
    runtime.Step(Frame / 2);
    EXPECT_EQ(OnTheWay(), 0);
    EXPECT_EQ(Money(), money + 1) << "paid once";
    EXPECT_FALSE(alive);
    EXPECT_NE(arrivedAt, coinIcon->position()) << "the flight was still under way";
    EXPECT_NE(arrivedSize, Vector2(70, 64));
}

TEST_F(FliersTest, ACoinEndsExactlyOnTheIconWithItsSize) {
    FlyingLetter* letter = Letter(Start);
    letter->DoFlyToLetter(Data(Target), Coin(CoinStart));
    Advance(FlightTime);
    // Using at() makes a missing coin fail the test with an exception instead of reading past the
    // end of the vector.
    FlyingCoin* coin = Coins().at(0);
    const Vector3 iconAt = coinIcon->position();
    Vector3 endedAt;
    Vector2 endedSize;
    // The coin's own sequence is not handed out; its last tween is watched through the rectangle.
    CoinsOnTheWay::OnArrived.AddListener([&] {
        // The listener runs while the arriving coin still exists, so it can read the final place
        // and size that are gone after the step.
        endedAt = RectOf(coin)->position();
        endedSize = RectOf(coin)->sizeDelta();
    });
    Advance(2.75);
    // The listener holds references to this test's locals, so it is removed before they go out of
    // scope.
    CoinsOnTheWay::OnArrived.RemoveAllListeners();
    ExpectNear(endedAt, iconAt, 0);
    EXPECT_EQ(endedSize, Vector2(70, 64));
}

TEST_F(FliersTest, ACoinFliesToWhereTheIconWasWhenTheCoinStarted) {
    FlyingLetter* letter = Letter(Start);
    letter->DoFlyToLetter(Data(Target), Coin(CoinStart));
    // Moved after the coin data was handed over but before the letter lands: the target must be
    // read when the coin starts, not when the flight is ordered.
    coinIcon->SetAnchoredPosition({-300, 800});
    Advance(FlightTime);
    const Vector3 iconWhenStarted = coinIcon->position();
    engine::RectTransform* coin = RectOf(Coins().at(0));
    // This second move comes after the start and must be ignored. It is about 854 units long, so a
    // coin following the icon could not pass the limit of 2 below.
    coinIcon->SetAnchoredPosition({0, 0});
    coinIcon->SetSizeDelta({10, 10});
    Advance(2.75 - Frame);
    const Vector3 before = coin->position();
    const Vector3 lastStep = iconWhenStarted - before;
    EXPECT_LT(lastStep.Magnitude(), 2) << "closing in on the old place, not the new one";
    EXPECT_EQ(RectOf(Coins().at(0))->position(), before);
}

TEST_F(FliersTest, EveryHiddenLetterOfAWordPaysItsOwnCoinShownAsItArrives) {
    // As Classic flies a word: the first letter appended, the others joined to it.
    const int money = Money();
    int payments = 0, arrivals = 0;
    // Counts the change events as well as the total, since one payment of three coins would leave
    // the same money.
    PlayerSaveData::OnMoneyChange.AddListener([&] { ++payments; });
    CoinsOnTheWay::OnArrived.AddListener([&] { ++arrivals; });
    auto word = engine::Tweens::NewSequence();
    bool landed = false;
    for (int i = 0; i < 3; ++i) {
        FlyingLetter* letter = Letter(Start + Vector3{60.0f * i, 0, 0});
        auto flight = letter->DoFlyToLetter(Data(Target + Vector3{40.0f * i, 0, 0}),
                                            Coin(CoinStart + Vector3{40.0f * i, 0, 0}));
        // Joined flights start together with the appended one, so the whole word lands after one
        // FlightTime; appending all three would take 1.5 s.
        if (i == 0)
            word.Append(flight);
        else
            word.Join(flight);
    }
    word.OnComplete([&] { landed = true; });
    EXPECT_EQ(payments, 3) << "one coin at a time, as the word is taken";
    EXPECT_EQ(Money(), money + 3);
    Advance(FlightTime);
    EXPECT_TRUE(landed);
    EXPECT_EQ(Coins().size(), 3u);
    EXPECT_EQ(arrivals, 0);
    Advance(2.75);
    PlayerSaveData::OnMoneyChange.RemoveAllListeners();
    CoinsOnTheWay::OnArrived.RemoveAllListeners();
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(payments, 3) << "nothing more on arrival";
    EXPECT_EQ(Money(), money + 3);
    EXPECT_TRUE(Coins().empty());
}

// ---------------------------------------------------------------- the screen goes mid-flight

TEST_F(FliersTest, FliersWhoseScreenGoesMidFlightEndQuietly) {
    struct Case {
        const char* name;
        double at;  // seconds after the letter started
        bool parentGoes, iconGoes;
    };
    // The later moment is 2 s in: the letter landed at 0.5 s, so the coin is 1.5 s old and still
    // spinning, before its flight to the icon begins.
    const Case cases[] = {
        {"the parent goes while the letter flies", FlightTime / 2, true, false},
        {"the parent goes while the coin flies", FlightTime + 1.5, true, false},
        {"the icon goes while the coin flies", FlightTime + 1.5, false, true},
        {"the icon goes before the letter lands", FlightTime / 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Each case has its own parent and icon, so destroying them leaves the fixture's objects
        // whole for the next case.
        auto* parent = engine::CreateUIObject("Fliers", canvas);
        auto* icon = engine::CreateUIObject("CoinIcon", canvas);
        icon->SetAnchoredPosition({400, 880});
        auto* letter = SpawnFlier<FlyingLetter>(&Scenes::CreateFlyingLetter, parent, Start);
        auto word = engine::Tweens::NewSequence();
        word.Append(letter->DoFlyToLetter(Data(Target), FlyingCoin::FlyingCoinData{icon, CoinStart, 30}));
        // Read after the flight was ordered, so it already includes the coin and must stay
        // unchanged to the end.
        const int money = Money();
        EXPECT_EQ(OnTheWay(), 1);

        Advance(c.at);
        if (c.parentGoes) engine::Object::Destroy(parent->gameObject());
        if (c.iconGoes) engine::Object::Destroy(icon->gameObject());
        // Longer than the 3.25 s that a letter and its coin need together, so anything still alive
        // afterwards is stuck and not just late.
        Advance(4);
        EXPECT_EQ(Money(), money) << "the coin was paid as the word was taken";
        EXPECT_EQ(OnTheWay(), 0) << "and is no longer held back from the counters";
        EXPECT_FALSE(word.IsActive()) << "the mode's own sequence ends too";
        EXPECT_TRUE(runtime.FindObjectsOfType<FlyingLetter>().empty()) << "no letter left on screen";
        EXPECT_TRUE(runtime.FindObjectsOfType<FlyingCoin>().empty()) << "no coin left on screen";
        EXPECT_EQ(std::count(log.levels.begin(), log.levels.end(), engine::LogLevel::Error), 0)
            << "nothing failed";
        // Removes whichever object the case left standing, and the step after it lets the next
        // case begin with an empty screen.
        if (!c.parentGoes) engine::Object::Destroy(parent->gameObject());
        if (!c.iconGoes) engine::Object::Destroy(icon->gameObject());
        runtime.Step(Frame);
    }
}

}  // namespace
