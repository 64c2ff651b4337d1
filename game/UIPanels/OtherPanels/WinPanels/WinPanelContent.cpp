/*
 * Shows the mastery count growing by the level's gain and then the next button, as the shared part
 * of the mode contents. Awake hides every animated part, CountFrom sets the number to start from,
 * and PlayAnimations brings the parts in. The gain runs apart from that sequence: ShowGain either
 * counts the number up or sends stars that each add their share on landing. A deriving content
 * that builds its own sequence reuses the same steps.
 */
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"

#include <stdexcept>

#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "UIPanels/UIPanelsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"

namespace {

constexpr float RaysTurnTime = 10;
constexpr float RaysGrowTime = 0.5f;
constexpr float MasteryInTime = 0.25f;
constexpr float BeforeButtons = 0.5f;
constexpr float ButtonsTime = 0.25f;
constexpr float CountTime = 1.5f;
constexpr float StarWait = 0.25f;
constexpr float StarFlightTime = 0.5f;
constexpr float StarMaxDelay = 0.35f;
constexpr float StarMergeVolume = 0.72f;

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contained the
    // pattern would not be replaced again.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void WinPanelContent::Awake() {
    lightRays->SetLocalScale(engine::Vector3::Zero());
    initialMasteryPoints_ = SaveSystem::SaveData().MasteryPoints();
    SetMasteryPointsText(initialMasteryPoints_);
    masteryPoints->SetAlpha(0);
    masteryPoints->rectTransform()->SetLocalScale(engine::Vector3::Zero());
    // Only DoButtonAnimation brings the next button back from scale zero, so a content with its
    // own PlayAnimations must append it at some point or the player cannot go on.
    buttonAnimationsTransform->SetLocalScale(engine::Vector3::Zero());
}

void WinPanelContent::SetMasteryPointsText(int amount) {
    masteryPoints->SetText(ReplaceAll(masteryPointsString, "{n}", std::to_string(amount)));
}

void WinPanelContent::CountFrom(int masteryPoints) {
    initialMasteryPoints_ = masteryPoints;
    SetMasteryPointsText(masteryPoints);
}

engine::Sequence WinPanelContent::NewContentSequence() {
    auto sequence = engine::Tweens::NewSequence();
    // The target ties the sequence to this content, whose members its callbacks use.
    sequence.SetTarget(this);
    return sequence;
}

void WinPanelContent::PlayAnimations(const Stars& flyingStars, const Gameplay::LevelEndInfo& levelEndInfo) {
    auto sequence = NewContentSequence();
    sequence.Append(DoStarsAndMasteryAnimations(flyingStars, levelEndInfo));
    // This wait starts when the mastery text is in, not when the gain has been shown: the button
    // is full size 0.75 s later, while a plain count still runs until 1.5 s.
    sequence.AppendInterval(BeforeButtons);
    sequence.Append(DoButtonAnimation());
}

engine::Sequence WinPanelContent::DoStarsAndMasteryAnimations(const Stars& flyingStars,
                                                              const Gameplay::LevelEndInfo& levelEndInfo) {
    auto sequence = NewContentSequence();
    sequence.Append(DoLightRaysAnimation(lightRays.get()));
    sequence.Append(engine::DOFade(masteryPoints.get(), 1, MasteryInTime));
    // The stars and the level data are captured by value, because the callback runs long after the
    // caller's references may have ended.
    sequence.Join(
        engine::DOScale(masteryPoints->rectTransform(), 1, MasteryInTime)
            .OnComplete([this, flyingStars, levelEndInfo] { ShowGain(flyingStars, levelEndInfo); }));
    return sequence;
}

engine::Tweener WinPanelContent::DoLightRaysAnimation(engine::RectTransform* rays) {
    // The turn starts at this call and is not part of the returned tween. Only the 0.5 s growth is
    // handed back, so a sequence does not wait the 10 s that the full turn takes.
    engine::DOLocalRotate(rays, {0, 0, 360}, RaysTurnTime, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear);
    return engine::DOScale(rays, 1, RaysGrowTime);
}

engine::Tweener WinPanelContent::DoButtonAnimation() {
    return engine::DOScale(buttonAnimationsTransform.get(), 1, ButtonsTime);
}

void WinPanelContent::ShowGain(const Stars& flyingStars, const Gameplay::LevelEndInfo& levelEndInfo) {
    // Starting at 100 with 5 words and a multiplier of 2, the total is 110. If only 4 stars are
    // left, the text shows 102, 104, 106 and then 110, as the last landing sets the stored total.
    const int total = initialMasteryPoints_ + levelEndInfo.CompletedWords * levelEndInfo.StarMultiplier;
    Stars stars;
    for (const auto& star : flyingStars)
        if (star) stars.push_back(star);
    // Without stars to carry it (none shown, or none left) the gain is counted.
    if (!levelEndInfo.ShowStars || stars.empty()) {
        engine::Tweens::To([this] { return initialMasteryPoints_; },
                           [this](int value) {
                               initialMasteryPoints_ = value;
                               SetMasteryPointsText(value);
                           },
                           total, CountTime)
            .SetTarget(this);
        return;
    }
    storedTotal_ = total;
    starsInFlight_ = static_cast<int>(stars.size());
    for (const auto& star : stars) AnimateStar(star.get(), levelEndInfo.StarMultiplier);
}

void WinPanelContent::AnimateStar(engine::RectTransform* star, int starMultiplier) {
    // Ends any tween still moving the star, so that nothing competes with the flight. It has to
    // come before the flight takes the star as its target, or it would end the flight too.
    engine::Tweens::Kill(star, false);
    const engine::Vector3 target = StarFlyTarget();
    const float height = StarSizeY();

    auto flight = engine::Tweens::NewSequence();
    // Dies with the star, which the win panel destroys should it close before the star lands.
    flight.SetTarget(star);
    flight.AppendInterval(StarWait);
    flight.AppendCallback([] {
        auto& audio = AudioManager::Instance();
        audio.PlayOneShot(audio.StarsMergeSound(), StarMergeVolume);
    });
    flight.Append(engine::DOMove(star, target, StarFlightTime));
    flight.Join(engine::DOSizeDelta(star, {star->sizeDelta().x, height}, StarFlightTime));
    flight.Join(engine::DORotate(star, {0, 0, 0}, StarFlightTime, engine::RotateMode::Fast));
    // Spreads the landings: with 0.25 s of waiting and 0.5 s of flight, a star lands between 0.75
    // s and 1.1 s after this call.
    flight.SetDelay(engine::Random::Range(0.0f, StarMaxDelay));
    const engine::Handle<WinPanelContent> self(this);
    const engine::Handle<engine::RectTransform> landed(star);
    // The flight belongs to the star and not to the content, so either may be gone by now; both
    // are held by handle and tested.
    flight.OnComplete([self, landed, starMultiplier] {
        if (self) self->OnStarLanded(starMultiplier);
        if (landed) engine::Object::Destroy(landed->gameObject());
    });
}

void WinPanelContent::OnStarLanded(int starMultiplier) {
    initialMasteryPoints_ += starMultiplier;
    if (storedTotal_ && --starsInFlight_ == 0) {
        initialMasteryPoints_ = *storedTotal_;
        storedTotal_.reset();
    }
    SetMasteryPointsText(initialMasteryPoints_);
}

const engine::TextCharacterInfo& WinPanelContent::LastCharacter() {
    const engine::TextInfo& info = masteryPoints->textInfo();
    // The flight needs the last character's corners, so the text must be set and not empty before
    // a star is sent.
    if (info.characterCount == 0)
        throw std::logic_error("The mastery text shows no character for the stars to fly into");
    return info.characterInfo[static_cast<std::size_t>(info.characterCount - 1)];
}

engine::Vector3 WinPanelContent::StarFlyTarget() {
    const auto& last = LastCharacter();
    // The middle of the character's box, turned from the text's local space into a world position
    // for DOMove: corners (10, 0) and (30, 40) give the local point (20, 20).
    return masteryPoints->rectTransform()->TransformPoint((last.bottomLeft + last.topRight) * 0.5f);
}

float WinPanelContent::StarSizeY() {
    const auto& last = LastCharacter();
    return last.topRight.y - last.bottomLeft.y;
}

void WinPanelContent::ListenToNextButton(void (*action)()) {
    // One listener id is kept, so each call needs its StopListeningToNextButton before the next; a
    // second call in between would lose the first id.
    nextListener_ = nextLevelButton->onClick.AddListener(action);
}

void WinPanelContent::StopListeningToNextButton() {
    if (nextLevelButton) nextLevelButton->onClick.RemoveListener(nextListener_);
}

void WinPanelContent::ReturnToMainMenu() {
    UIPanelsController::Instance().ShowMainPanel(MainPanelType::MainMenu, true, true);
    WinPanel::HideWinPanel.Invoke();
}
