/*
 * Presses a button that carries the click sound component and counts the voices of the click clip
 * on the recording device. Enabling the component needs a button on the same object, while the
 * audio service is needed only once a click arrives, so tests may leave out either one to see
 * where the failure shows.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "Levels/SaveSystem.h"
#include "Sounds/ButtonClickSound.h"
#include "support/LogCapture.h"

namespace {

class ButtonClickSoundTest : public AudioFixture {
protected:
    // A button with the click sound beside it.
    engine::Button* MakeButton() {
        // The button has to be added before the click sound, which looks for it as soon as it is
        // enabled. The other order would fail as in the test without a button.
        auto* object = engine::GameObject::Create("Button");
        auto* button = object->AddComponent<engine::Button>();
        clickSound = object->AddComponent<ButtonClickSound>();
        return button;
    }
    std::size_t Clicks() const { return PlayingOf(clips.ButtonClickSound).size(); }

    ButtonClickSound* clickSound = nullptr;
};

}  // namespace

TEST_F(ButtonClickSoundTest, EveryClickPlaysTheClickSoundOverTheLastOne) {
    BuildAudioManager();
    auto* button = MakeButton();
    button->onClick.Invoke();
    button->onClick.Invoke();
    const auto clicks = PlayingOf(clips.ButtonClickSound);
    ASSERT_EQ(clicks.size(), 2u);
    for (const auto& voice : clicks) EXPECT_EQ(voice.gain, (engine::VoiceGain{1, false}));
}

TEST_F(ButtonClickSoundTest, PlaysOnlyWhileEnabled) {
    BuildAudioManager();
    auto* button = MakeButton();
    // Off and on again hooks the component a second time; had the first hook stayed, the one click
    // below would give two voices.
    clickSound->SetEnabled(false);
    button->onClick.Invoke();
    EXPECT_EQ(Clicks(), 0u);

    clickSound->SetEnabled(true);
    button->onClick.Invoke();
    EXPECT_EQ(Clicks(), 1u) << "one click, one sound, however often it was enabled";
}

TEST_F(ButtonClickSoundTest, WithTheSoundSwitchOffTheClickIsPlayedUnheard) {
    // Set before the service is built, which reads the switch as it is created.
    SaveSystem::SaveData().soundState = false;
    BuildAudioManager();
    MakeButton()->onClick.Invoke();
    ASSERT_EQ(Clicks(), 1u);
    EXPECT_TRUE(PlayingOf(clips.ButtonClickSound)[0].gain.muted);
}

TEST_F(ButtonClickSoundTest, WithoutAButtonEnablingFails) {
    LogCapture log;
    // The failure ends up in the log under the method's name instead of leaving AddComponent as an
    // exception, so the log is what gets checked.
    engine::GameObject::Create("Label")->AddComponent<ButtonClickSound>();
    EXPECT_TRUE(log.Contains("ButtonClickSound.OnEnable")) << "a null-reference failure";
}

TEST_F(ButtonClickSoundTest, WithoutTheAudioServiceAClickFails) {
    auto* button = MakeButton();
    // The button was made without trouble, so the missing service matters only at the click, and
    // the error reaches the caller of Invoke.
    EXPECT_THROW(button->onClick.Invoke(), engine::NullReferenceError);
}

TEST_F(ButtonClickSoundTest, AButtonDestroyedFirstLeavesNothingToUnhook) {
    BuildAudioManager();
    auto* button = MakeButton();
    LogCapture log;
    // Destroys the button component but not its object, so the click sound lives on. The step
    // completes the destruction before disabling tries to unhook.
    engine::Object::Destroy(button);
    runtime.Step(0.016);
    clickSound->SetEnabled(false);
    EXPECT_TRUE(log.lines.empty());
}
