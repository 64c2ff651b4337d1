// The shared helpers without a screen: single instances, delays, masking, shuffling, remapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "Utils/AnimationCallback.h"
#include "Utils/Extensions.h"
#include "Utils/Singleton.h"
#include "Utils/Utils.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace {

class Service : public Singleton<Service> {};

class HelpersTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

// Counts UTF-16 units, which equal letters here because each Cyrillic letter takes one unit.
int Count(const std::u16string& text, char16_t c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

}  // namespace

TEST_F(HelpersTest, SingletonThrowsUntilAnInstanceExistsThenStaysOnTheFirstOneFound) {
    // The second attempt shows that a failed search is not remembered as a result: it throws
    // again, and the service created later is still found.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Service::Instance();
            FAIL() << "no instance exists yet";
        } catch (const engine::NullReferenceError& e) {
            EXPECT_STREQ(e.what(), "Cannot find singleton of type Service");
        }
    }
    auto* inactive = engine::GameObject::Create("inactive");
    // Switched off before the component is added, so the service is never on an active object.
    inactive->SetActive(false);
    inactive->AddComponent<Service>();
    EXPECT_THROW(Service::Instance(), engine::NullReferenceError) << "inactive objects are not searched";

    auto* service = engine::GameObject::Create("service")->AddComponent<Service>();
    EXPECT_EQ(&Service::Instance(), service);

    // Destroy takes effect when the frame runs, hence the step. The cached instance is then dead
    // but still cached, so the replacement is not searched for and the call throws.
    engine::Object::Destroy(service->gameObject());
    runtime.Step(0.1);
    engine::GameObject::Create("replacement")->AddComponent<Service>();
    EXPECT_THROW(Service::Instance(), engine::NullReferenceError) << "a destroyed instance stays cached";
}

TEST_F(HelpersTest, DelayCallsOnceAfterItsGameTimeAndNeverWithinTheStartingCall) {
    auto* host = engine::GameObject::Create("host")->AddComponent<AnimationCallback>();
    int zero = 0, half = 0;
    // Even a delay of 0 waits for the next frame, so the caller can finish its own work before the
    // callback runs.
    host->StartCoroutine(Utils::Delay(0, [&] { ++zero; }));
    host->StartCoroutine(Utils::Delay(0.5f, [&] { ++half; }));
    EXPECT_EQ(zero, 0);
    runtime.Step(0.25);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(half, 0);
    // Brings the time to 1.25 s, well past the half second, to show that neither callback runs
    // twice.
    for (int i = 0; i < 4; ++i) runtime.Step(0.25);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(half, 1);
    // The empty callback is refused by the Delay call itself, before a coroutine is started, so
    // the error shows up at the place that made the mistake.
    EXPECT_THROW(Utils::Delay(1, nullptr), std::invalid_argument);
}

TEST_F(HelpersTest, DelayNeverCallsWhenItsObjectIsDeactivated) {
    auto* host = engine::GameObject::Create("host")->AddComponent<AnimationCallback>();
    bool called = false;
    host->StartCoroutine(Utils::Delay(0.25f, [&] { called = true; }));
    // Deactivation ends the coroutine for good. Switching the object on again does not resume it,
    // though the steps cover four times the delay.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    for (int i = 0; i < 4; ++i) runtime.Step(0.25);
    EXPECT_FALSE(called);
}

TEST_F(HelpersTest, AnimationCallbackRaisesItsEventInOrder) {
    auto* relay = engine::GameObject::Create("gift")->AddComponent<AnimationCallback>();
    std::string calls;
    relay->AnimationCallbackEvent.AddListener([&] { calls += "a"; });
    relay->AnimationCallbackEvent.AddListener([&] { calls += "b"; });
    relay->OnAnimationCallback();
    EXPECT_EQ(calls, "ab");
}

// The first call fills the order with a shuffled list of all positions, and an amount hides that
// many from its front. With an order of 3, 0, 4, 1, 2, two letters give *ош*а and three give
// *ош**.
TEST(ExtensionsTest, MaskingHidesTheFirstPositionsOfAStoredOrder) {
    std::optional<std::vector<int>> order;
    const std::u16string word = u"кошка";
    const auto two = Extensions::ReplaceLettersWithAsterisks(word, 2, order);
    EXPECT_EQ(Count(two, u'*'), 2);
    ASSERT_TRUE(order.has_value());
    auto sorted = *order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(two[(*order)[0]], u'*');
    EXPECT_EQ(two[(*order)[1]], u'*');

    // A copy, because the next call gets the same optional by reference and could replace it.
    const auto stored = *order;
    const auto three = Extensions::ReplaceLettersWithAsterisks(word, 3, order);
    EXPECT_EQ(*order, stored) << "an existing order is reused, not replaced";
    EXPECT_EQ(Count(three, u'*'), 3);
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (two[i] == u'*') {
            EXPECT_EQ(three[i], u'*') << "a larger amount hides a superset";
        }
    }
    EXPECT_EQ(three[stored[2]], u'*');
}

// An amount is held between 0 and the word's length: 10 hides all three letters and -1 hides none.
TEST(ExtensionsTest, MaskingAmountsBeyondTheWordAndBelowZero) {
    std::optional<std::vector<int>> all;
    EXPECT_EQ(Extensions::ReplaceLettersWithAsterisks(u"дом", 10, all), u"***");
    std::optional<std::vector<int>> none;
    EXPECT_EQ(Extensions::ReplaceLettersWithAsterisks(u"дом", -1, none), u"дом");
    EXPECT_TRUE(none.has_value()) << "the order is still made and stored";
}

// Each asterisk becomes a whole tag, so к*т grows from 3 to 18 characters. Positions therefore
// have to be taken from the masked text, before the replacement.
TEST(ExtensionsTest, AsterisksBecomeCoinSpritesAndTheirPositions) {
    EXPECT_EQ(Extensions::ReplaceAsterisksWithCoins(u"кот"), u"кот");
    EXPECT_EQ(Extensions::ReplaceAsterisksWithCoins(u"к*т"), u"к<sprite index=0>т");
    EXPECT_EQ(Extensions::GetAsterisksPositions(u"к*т*"), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(Extensions::GetAsterisksPositions(u"").empty());
}

// Sorting the result must give back the input, so nothing is lost or doubled. Five equal orders of
// twenty items are so unlikely by chance that a second distinct one can be expected.
TEST(ExtensionsTest, ShuffleKeepsTheElementsAndVaries) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 5; ++i) {
        auto shuffled = Extensions::Shuffle(items);
        auto sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, items);
        orders.insert(shuffled);
    }
    EXPECT_GT(orders.size(), 1u) << "each call draws its own keys";
    EXPECT_TRUE(Extensions::Shuffle(std::vector<int>{}).empty());
}

TEST(ExtensionsTest, RemapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(Extensions::Remap(5, 0, 10, 0, 100), 50);
    // 15 lies half a range beyond 10, so the result lies half a range beyond 100. The last case
    // has a falling target range, whose start is 1.
    EXPECT_FLOAT_EQ(Extensions::Remap(15, 0, 10, 0, 100), 150);
    EXPECT_FLOAT_EQ(Extensions::Remap(0, 0, 10, 1, -1), 1);
}

TEST(FormatTest, NumberedPlaceholders) {
    EXPECT_EQ(engine::Format("Уровень {0}", 5), "Уровень 5");
    EXPECT_EQ(engine::Format("{1} and {0} will conflict", "A", "B"), "B and A will conflict");
    // Doubled braces come out as single ones and their content is not filled in. A number without
    // an argument, here {2} with only one given, stays in the text as it is.
    EXPECT_EQ(engine::Format("{{0}} {2}", 1), "{0} {2}");
}
