// The level-end sequence on the real gameplay screen: its timeline (top bars, shrinking layout,
// stripe, letters, capsules and stars, the interstitial attempt, the win panel), what it credits,
// the drop sound once per level end, and a mode that goes while the sequence runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Gameplay/GameField/FieldLetter.h"
#include "game/UIPanels/GameplayScreenFixture.h"

namespace {

using engine::Vector2;

// Watches the sequence from outside: it steps the runtime one frame at a time and reads scales,
// colours, sounds and log lines, so a test only has to compare frame numbers.
class WinAnimationsTest : public GameplayScreenTest {
protected:
    // The frame of the level end at which something happens, counted from the level end.
    static int At(double seconds) { return static_cast<int>(std::lround(seconds / Frame)); }

    // The frames at which the watched things first happened, -1 for never.
    struct Moments {
        // Each value keeps the first frame only; a thing that happens again later does not move
        // it. Frames count from 1, so -1 cannot be mistaken for a real moment.
        int effects = -1, winSound = -1, wordListShrinks = -1, wordListGone = -1, stripeMid = -1,
            lettersWhite = -1, lettersGone = -1, starsSpawned = -1, dropSound = -1, interstitial = -1,
            panel = -1;
    };

    // Ends the level and steps frame by frame until the win panel has been up for a moment.
    Moments WatchLevelEnd(int frames = At(6.5)) {
        auto* wordList = mode()->AnimationReferences().WordList();
        std::vector<engine::Handle<FieldLetter>> letters;
        mode()->EndLevel();
        // Copied after EndLevel and before the first step, so the handles stay at hand whatever
        // becomes of the mode's own list. Without such a list `letters` stays empty and both
        // letter moments remain -1.
        if (auto& found = mode()->AnimationReferences().SelectedLetters) letters = *found;
        // These counts are the baseline: sounds and attempts from earlier levels of the same test
        // must not pass for this level's.
        const int interstitials = log.Count("Try to show Interstitial");
        const int drops = Plays(clips.StarsDropSound), wins = Plays(clips.LevelWinSound);
        Moments m;
        const auto once = [](int& moment, bool happened, int frame) {
            if (moment < 0 && happened) moment = frame;
        };
        // The default 6.5 s reaches past the latest panel expected here, 5.125 + 0.375 = 5.5 s.
        for (int frame = 1; frame <= frames; ++frame) {
            runtime.Step(Frame);
            once(m.effects, win().particleSystems[0]->gameObject()->activeSelf(), frame);
            once(m.winSound, Plays(clips.LevelWinSound) > wins, frame);
            if (wordList) {
                once(m.wordListShrinks, wordList->localScale().x < 1, frame);
                // Compared with exactly 0, so it marks the frame on which the shrinking ends, not
                // one where the list is merely tiny.
                once(m.wordListGone, wordList->localScale().x == 0, frame);
            }
            once(m.stripeMid, win().winStripe->anchoredPosition().x == 0, frame);
            // The letters are destroyed in the course of the sequence and their handles then test
            // false; without this check the next lines would read a destroyed letter.
            if (!letters.empty() && letters[0]) {
                once(m.lettersWhite, letters[0]->text->color() == engine::Color::White(), frame);
                once(m.lettersGone, letters[0]->text->color().a == 0, frame);
            }
            once(m.starsSpawned, !win().flyingStars().empty(), frame);
            once(m.dropSound, Plays(clips.StarsDropSound) > drops, frame);
            once(m.interstitial, log.Count("Try to show Interstitial") > interstitials, frame);
            once(m.panel, winPanel->uiPanelState(), frame);
        }
        return m;
    }
};

TEST_F(WinAnimationsTest, ALevelEndRunsOnItsTimeline) {
    struct Case {
        bool levelLabel;
        float hideTime;
        double d;  // the top bars' time, or at least the label's 0.25 s
    };
    // Times a float holds exactly, so each moment falls on its frame.
    const Case cases[] = {
        {false, 0.375f, 0.375}, {true, 0.125f, 0.25}, {false, 0.125f, 0.125}, {true, 0.375f, 0.375}};
    // With the label and 0.125 s, d is 0.25: the effects start at 1.125 s, but the word list waits
    // for the label until 1.25 s and the panel opens at 5.375 s. With 0.375 s the bars outlast the
    // label, so d is 0.375 with or without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levelLabel ? "label, " : "no label, ") + std::to_string(c.hideTime));
        screen->topPanelAnimations->hideAnimationTime = c.hideTime;
        PlayLevel(GameplayType::Classic, 2, {.levelLabel = c.levelLabel});
        const int before = MasteryPoints();
        const Moments m = WatchLevelEnd();
        const double d = c.d;
        EXPECT_EQ(m.effects, At(1.0 + c.hideTime)) << "the effects come on as the top bars have left";
        EXPECT_EQ(m.winSound, At(1.0 + c.hideTime));
        // On the frame where the shrinking begins the scale is still 1, so the first smaller value
        // shows one frame later.
        EXPECT_EQ(m.wordListShrinks, At(1.0 + d) + 1);
        EXPECT_EQ(m.wordListGone, At(1.25 + d));
        EXPECT_EQ(m.stripeMid, At(1.625 + d));
        EXPECT_EQ(m.lettersWhite, At(2.875 + d));
        EXPECT_EQ(m.lettersGone, At(3.5 + d));
        EXPECT_EQ(m.starsSpawned, At(3.75 + d));
        EXPECT_EQ(m.dropSound, At(4.0 + d));
        EXPECT_EQ(m.interstitial, At(4.75 + d));
        EXPECT_EQ(m.panel, At(5.125 + d));
        EXPECT_EQ(MasteryPoints(), before + 2);
        EXPECT_FALSE(win().showingAnimations());
        EXPECT_EQ(win().winStripe->anchoredPosition().x, 1080) << "the stripe waits at its end";
        EXPECT_EQ(win().winStripeCanvasGroup->alpha(), 0);
    }
}

TEST_F(WinAnimationsTest, BlitzRunEndingBeforeAWordOfItsBoardSkipsTheLettersAndCapsules) {
    PlayLevel(GameplayType::Blitz, 0, {.showStars = false, .wordsOfEarlierStages = 11});
    const double d = screen->topPanelAnimations->hideAnimationTime;
    const Moments m = WatchLevelEnd();
    EXPECT_EQ(m.interstitial, At(2.625 + d));
    EXPECT_EQ(m.panel, At(3.0 + d));
    EXPECT_EQ(m.starsSpawned, -1);
    EXPECT_EQ(m.dropSound, -1);
    // The 11 words of earlier stages are credited although this board adds none. The total is
    // absolute, so the check also relies on the save starting at zero.
    EXPECT_EQ(MasteryPoints(), 11);
}

TEST_F(WinAnimationsTest, TheSaveGainsTheCreditedWordsTimesTheMultiplierAtTheLevelEnd) {
    struct Case {
        GameplayType type;
        int found;
        ModeLayout report;
        int gain;
    };
    // Gain is (words found + words of earlier stages) times the star multiplier: Quiz gives 4 * 2
    // = 8, Blitz 2 + 9 = 11.
    const Case cases[] = {
        {GameplayType::Classic, 5, {}, 5},
        {GameplayType::Quiz, 4, {.starMultiplier = 2}, 8},
        {GameplayType::Blitz, 2, {.showStars = false, .wordsOfEarlierStages = 9}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayLevel(c.type, c.found, c.report);
        // Read anew for each case, as the points of the case before may still be in the save.
        const int before = MasteryPoints();
        mode()->EndLevel();
        EXPECT_EQ(MasteryPoints(), before + c.gain) << "saved at the level end, not when the panel opens";
        // A copy of the handles, needed because the bars are checked again after the sequence has
        // destroyed them.
        const auto bars = *mode()->AnimationReferences().SelectionDummies;
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(c.found));
        // The moment the stars spawn: 3.75 s on the timeline plus 0.375 s for the top bars.
        Advance(3.75 + 0.375);
        for (const auto& bar : bars) EXPECT_EQ(bar->sizeDelta().x, 0) << "every capsule has collapsed";
        // Blitz shows no stars here, yet its capsules collapse all the same.
        EXPECT_EQ(win().flyingStars().size(), c.report.showStars ? bars.size() : 0u);
        // Brings the total to 5.5 s, the frame on which the panel opens (5.125 + 0.375).
        Advance(1.375);
        ASSERT_TRUE(winPanel->uiPanelState());
        EXPECT_EQ(MasteryPoints(), before + c.gain) << "and added once";
        EXPECT_EQ(winPanel->currentWinPanel()->initialMasteryPoints(), before)
            << "the panel counts from before it";
        for (const auto& bar : bars) EXPECT_FALSE(bar) << "the capsule bars go with the end step";
    }
}

TEST_F(WinAnimationsTest, EachLevelEndDropsItsStarsWithOneSoundAndPlaysItsEffectsAgain) {
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        PlayLevel(GameplayType::Classic, 3, {});
        const int drops = Plays(clips.StarsDropSound);
        const Moments m = WatchLevelEnd();
        EXPECT_EQ(Plays(clips.StarsDropSound), drops + 1);
        // Also proves the restart: an effect left on by the first level would be noticed at frame
        // 1 of the second instead of at 1.375 s.
        EXPECT_EQ(m.effects, At(1.375));
        for (const auto& effect : win().particleSystems)
            EXPECT_FALSE(effect->gameObject()->activeSelf()) << "every effect has switched itself off again";
    }
}

TEST_F(WinAnimationsTest, StarsFallBelowTheCanvasFromTheCollapsedCapsules) {
    ShowGameplay();
    FindWords(3);
    mode()->EndLevel();
    const auto bars = *mode()->AnimationReferences().SelectionDummies;
    Advance(3.75 + 0.375);
    ASSERT_EQ(win().flyingStars().size(), 3u);
    // Stars and capsules are matched by index, so the stars have to be spawned in the order of the
    // bars.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        auto* star = win().flyingStars()[i].get();
        EXPECT_EQ(star->parent(), win().flyingStarParent.get());
        EXPECT_NEAR(star->position().x, bars[i]->position().x, 1e-3) << "each star starts on its capsule";
        EXPECT_NEAR(star->sizeDelta().y, 0.6f * bars[i]->sizeDelta().y, 1e-3);
        // Brings the angle from 0..360 to a signed one before the range check: 350 becomes -10.
        const float angle = star->eulerAngles().z > 180 ? star->eulerAngles().z - 360 : star->eulerAngles().z;
        EXPECT_GE(angle, -30.5f);
        EXPECT_LE(angle, 29.5f);
    }
    // By now, 4.875 s in, the fall is over and the stars are still listed. They rest at -960 - 200
    // = -1160.
    Advance(0.75);
    for (const auto& star : win().flyingStars()) {
        EXPECT_EQ(star->anchoredPosition().y, -0.5f * 1920 - 200);
        EXPECT_EQ(star->localScale(), engine::Vector3::One());
    }
}

TEST_F(WinAnimationsTest, AModeDestroyedWhileTheSequenceRunsLeavesNothingBehind) {
    // Early, while its word list and board shrink; late, after its letters and capsules left it.
    for (double moment : {1.4, 3.6}) {
        // With 0.375 s for the top bars, the word list shrinks from 1.375 to 1.625 s, so 1.4 falls
        // inside that. The letters turn white at 3.25 s and are gone at 3.875 s, so 3.6 falls
        // between.
        SCOPED_TRACE(moment);
        PlayLevel(GameplayType::Classic, 3, {});
        const int before = MasteryPoints();
        mode()->EndLevel();
        const auto letters = *mode()->AnimationReferences().SelectedLetters;
        Advance(moment);
        engine::Object::Destroy(mode()->gameObject());
        // Completes 5.5 s whatever the moment was, so the panel is due on time even though its
        // mode is gone.
        Advance(5.5 - moment);
        EXPECT_TRUE(winPanel->uiPanelState());
        EXPECT_EQ(MasteryPoints(), before + 3);
        for (const auto& letter : letters) EXPECT_FALSE(letter);
        // Letters and capsules moved under these parents are no longer children of the mode, so
        // destroying it does not remove them; the sequence has to.
        EXPECT_EQ(win().selectionLetterParent->childCount(), 0);
        EXPECT_EQ(win().selectionDummyParent->childCount(), 0);
    }
}

TEST_F(WinAnimationsTest, ShowingTheScreenPutsTheStripeBackAtItsStart) {
    ShowGameplay();
    FindWords(1);
    mode()->EndLevel();
    // The stripe reaches the middle at 1.625 + 0.375 = 2 s.
    Advance(2);
    EXPECT_EQ(win().winStripe->anchoredPosition().x, 0);
    // Past the panel at 5.5 s, when the stripe is parked at 1080. The next level must bring it
    // back to -1080, or it would have no way left to cross.
    Advance(4);
    PlayLevel(GameplayType::Classic, 0, {});
    EXPECT_EQ(win().winStripe->anchoredPosition(), Vector2(-1080, -380));
}

}  // namespace
