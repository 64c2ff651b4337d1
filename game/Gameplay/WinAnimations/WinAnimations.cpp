/*
 * Plays the end of a level by building one sequence in a single call and leaving it to run. The
 * Place helpers append to that sequence, so the order of their calls is the order on screen, while
 * reparenting happens at once, during building. Living letters and bars travel in a handover
 * inside the completion callback, which opens the win panel and then destroys them. Stars gather
 * in a member list as capsules collapse, until the panel receives them.
 */
#include "Gameplay/WinAnimations/WinAnimations.h"

#include "Advertisment/AdManager.h"
#include "Gameplay/GameField/FieldLetter.h"
#include "Levels/SaveSystem.h"
#include "Sounds/AudioManager.h"
#include "UIOther/MainCanvas.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Shortcuts.h"

namespace {

constexpr float StartWait = 1.0f;
constexpr float ShrinkTime = 0.25f;
constexpr float StripeTime = 0.375f;
constexpr float StripeRestTime = 1.0f;
constexpr float LettersLitTime = 0.5f;
constexpr float AfterCollapseWait = 1.0f;
constexpr float CollapseTime = 0.25f;
constexpr float StarHeightOfBar = 0.6f;
constexpr float StarFallTime = 0.75f;
constexpr float StarGrowTime = 0.25f;
// Below the canvas's bottom edge, for a parent centred on the canvas.
constexpr float StarRestBelowEdge = 200;

// The first tween appended, every other joined to it, so they all run together.
void PlaceTogether(engine::Sequence& sequence, const engine::Tween& tween, bool first) {
    // Join runs a tween beside the last appended one, so joining the first would start it together
    // with the step before.
    if (first)
        sequence.Append(tween);
    else
        sequence.Join(tween);
}

}  // namespace

// The stripe travels in steps of its own width: at width 1000 it goes from x = -1000 through 0 to
// 1000, its height unchanged.
engine::Vector2 WinAnimations::winStripeStartPos() const {
    return {-winStripe->rect().width, winStripe->anchoredPosition().y};
}

engine::Vector2 WinAnimations::winStripeMidPos() const {
    return {0, winStripe->anchoredPosition().y};
}

engine::Vector2 WinAnimations::winStripeEndPos() const {
    return {winStripe->rect().width, winStripe->anchoredPosition().y};
}

bool WinAnimations::ShowingWinPanel() const {
    // EndStep shows the panel before it clears the flag, so the flag covers the moment of the
    // change.
    return showingAnimations_ || winPanel->uiPanelState();
}

void WinAnimations::ResetAnimations() {
    // A finished run leaves the stripe at its end position and PlayAnimations does not move it
    // back, so this has to come before the next run.
    winStripe->SetAnchoredPosition(winStripeStartPos());
}

void WinAnimations::PlayAnimations(WinAnimationReferences& references,
                                   const Gameplay::LevelEndInfo& levelEndInfo) {
    showingAnimations_ = true;
    auto& save = SaveSystem::SaveData();
    // The old total is read before the save is raised: with 120 points, 6 words and multiplier 2
    // the save gets 132 and the panel counts from 120.
    Handover handover{{}, {}, levelEndInfo, save.MasteryPoints()};
    save.SetMasteryPoints(handover.masteryPointsBefore +
                          levelEndInfo.CompletedWords * levelEndInfo.StarMultiplier);
    if (references.SelectedLetters)
        for (const auto& letter : *references.SelectedLetters)
            if (letter) handover.letters.push_back(letter);
    if (references.SelectionDummies)
        for (const auto& bar : *references.SelectionDummies)
            if (bar) handover.bars.push_back(bar);

    auto sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(this);
    sequence.AppendInterval(StartWait);
    PlaceTopBarsAndShrink(sequence, references);
    winStripeText->SetText(references.winStripeWords);
    winStripeCanvasGroup->SetAlpha(1);
    sequence.Append(engine::DOAnchorPos(winStripe.get(), winStripeMidPos(), StripeTime));
    sequence.AppendInterval(StripeRestTime);
    PlaceLetters(sequence, handover);
    PlaceCapsules(sequence, handover);
    if (!handover.letters.empty()) sequence.AppendInterval(AfterCollapseWait);
    sequence.AppendCallback([] { AdManager::ShowInterstitial(nullptr, nullptr); });
    sequence.Append(engine::DOAnchorPos(winStripe.get(), winStripeEndPos(), StripeTime));
    // The handover is moved away here, so every step that reads it has to be placed earlier.
    sequence.OnComplete([this, handover = std::move(handover)] { EndStep(handover); });
}

void WinAnimations::PlaceTopBarsAndShrink(engine::Sequence& sequence, WinAnimationReferences& references) {
    const engine::Handle<WinAnimations> self(this);
    sequence.Append(references.gameplayTopPanelAnimations->DoAnimations().OnComplete([self] {
        if (self) self->SwitchOnEffects();
    }));
    // These belong to the mode: their tweens die with them should the mode go first.
    if (auto* label = references.LevelLabel()) sequence.Join(engine::DOScale(label, 0, ShrinkTime));
    // Appended, so the word list and board start to shrink once the bars are out; the label,
    // joined above, shrinks while they slide.
    sequence.Append(engine::DOScale(references.wordList.operator->(), 0, ShrinkTime));
    sequence.Join(engine::DOScale(references.field.operator->(), 0, ShrinkTime));
}

void WinAnimations::SwitchOnEffects() {
    for (const auto& effect : particleSystems)
        if (effect) effect->gameObject()->SetActive(true);
    auto& audio = AudioManager::Instance();
    audio.PlayOneShot(audio.LevelWinSound(), 1);
}

void WinAnimations::PlaceLetters(engine::Sequence& sequence, const Handover& handover) {
    bool first = true;
    for (const auto& letter : handover.letters) {
        PlaceTogether(sequence, letter->DoLightUp(), first);
        first = false;
        // The letter leaves the mode's hierarchy during building, before its tween plays, so
        // destroying the mode does not take it along; true keeps its world position.
        engine::GetRectTransform(letter->gameObject())->SetParent(selectionLetterParent.get(), true);
    }
    if (!handover.letters.empty()) sequence.AppendInterval(LettersLitTime);
    first = true;
    for (const auto& letter : handover.letters) {
        PlaceTogether(sequence, letter->DoFade(), first);
        first = false;
    }
}

void WinAnimations::PlaceCapsules(engine::Sequence& sequence, const Handover& handover) {
    bool first = true;
    for (const auto& bar : handover.bars) {
        PlaceTogether(sequence, AnimateSelection(bar.get(), handover.levelEndInfo.ShowStars), first);
        first = false;
        bar->SetParent(selectionDummyParent.get(), true);
    }
}

engine::Tween WinAnimations::AnimateSelection(engine::RectTransform* selection, bool spawnStar) {
    const engine::Handle<WinAnimations> self(this);
    const engine::Handle<engine::RectTransform> bar(selection);
    // Only the width goes to zero: SpawnStar takes the star's height from the bar, 60 for a bar
    // 100 high.
    return engine::DOSizeDelta(selection, {0, selection->sizeDelta().y}, CollapseTime)
        .OnComplete([self, bar, spawnStar] {
            if (spawnStar && self && bar) self->SpawnStar(bar.get());
        });
}

void WinAnimations::SpawnStar(engine::RectTransform* parentSelection) {
    auto* star = SpawnFlier(flyingStarTemplate, flyingStarParent.get(), parentSelection->position());
    star->SetRotation(engine::Quaternion::Euler({0, 0, static_cast<float>(engine::Random::Range(-30, 30))}));
    star->SetSizeDelta({star->sizeDelta().x, StarHeightOfBar * parentSelection->sizeDelta().y});
    star->SetLocalScale(engine::Vector3::Zero());

    // On a canvas 1920 high the star falls to -960 - 200 = -1160.
    const float canvasHeight = MainCanvas::canvasSize().y;
    const engine::Handle<WinAnimations> self(this);
    // The fall is a sequence of its own, so the main one moves on meanwhile; its 0.75 s fit into
    // the 1 s wait that follows the capsules when there are letters.
    auto fall = engine::Tweens::NewSequence();
    fall.SetTarget(star);
    fall.Append(engine::DOAnchorPosY(star, -0.5f * canvasHeight - StarRestBelowEdge, StarFallTime)
                    .SetEase(engine::Ease::InSine));
    // Every star of a level end grows in the same frame, so the drop is heard once.
    fall.Join(engine::DOScale(star, 1, StarGrowTime).OnComplete([self] {
        if (!self || self->playedStarSound) return;
        self->playedStarSound = true;
        auto& audio = AudioManager::Instance();
        audio.PlayOneShot(audio.StarsDropSound(), 1);
    }));
    flyingStars_.emplace_back(star);
}

void WinAnimations::EndStep(const Handover& handover) {
    winStripeCanvasGroup->SetAlpha(0);
    // The panel has to get the stars before the list is cleared below; clearing drops only the
    // handles.
    winPanel->SpawnContent(flyingStars_, handover.levelEndInfo, handover.masteryPointsBefore);
    winPanel->Show(true, true);
    for (const auto& bar : handover.bars)
        if (bar) engine::Object::Destroy(bar->gameObject());
    for (const auto& letter : handover.letters)
        if (letter) engine::Object::Destroy(letter->gameObject());
    flyingStars_.clear();
    showingAnimations_ = false;
    playedStarSound = false;
}
