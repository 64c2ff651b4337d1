/*
 * Fills one board cell with its letter and plays the animations of its text. Init sets the texts
 * and the cell's identity. Both removals end in the same state, with removedFromField set, the
 * background text shown and the main text hidden, one after a fall and one at once. The bounce
 * keeps its scale and its height in two sequences held by the cell, so a new touch can cut both,
 * while the level-end tweens are handed to the caller.
 */
#include "Gameplay/GameField/FieldLetter.h"

#include "Sounds/AudioManager.h"
#include "UIOther/MainCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/Utf.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"

namespace {

void SetShown(const engine::Handle<engine::Text>& text, bool shown) {
    text->gameObject()->SetActive(shown);
}

// One half of the bounce out and one back; however it ends, `rest` puts the text back at rest.
engine::Sequence OutAndBack(engine::RectTransform* rect, const engine::Tweener& out,
                            const engine::Tweener& back, void (*rest)(engine::RectTransform&)) {
    // The kill handler may run after the text is destroyed, so it holds a handle and skips the
    // reset when that is empty.
    const engine::Handle<engine::RectTransform> target(rect);
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(out).Append(back).SetTarget(rect).OnKill([target, rest] {
        if (auto* r = target.get()) rest(*r);
    });
    return sequence;
}

}  // namespace

// Takes the corner from the first laid-out character, in the text's own space, and transforms it
// to world space. An empty text has no such corner, so it throws.
engine::Vector3 FieldLetter::BottomLeftPos() const {
    const auto& characters = text->textInfo().characterInfo;
    if (characters.empty()) throw std::logic_error("FieldLetter.BottomLeftPos: the letter has no character");
    return text->rectTransform()->TransformPoint(characters.front().bottomLeft);
}

// The upper-cased form is for display: for the level letter 'a' the cell shows 'A' while Letter()
// still returns 'a'. The removed and covered flags are left to the caller.
void FieldLetter::Init(const Level::Letter& levelLetter, engine::Vector2Int newBoardIndex) {
    const std::string shown =
        engine::ToUtf8(engine::Culture::Current().ToUpper(std::u16string(1, levelLetter.letter)));
    text->SetText(shown);
    backgroundText->SetText(shown);
    SetShown(backgroundText, false);
    boardIndex = newBoardIndex;
    letter = levelLetter.letter;
    oqupiedByWord = levelLetter.oqupiedByWord;
}

// The flag is set before the fall starts, so a snapshot taken while the letter is still falling
// already counts it as removed, and a second call does nothing.
void FieldLetter::RemoveFromField() {
    if (!CanRemoveFromField()) return;
    removedFromField = true;
    SetShown(backgroundText, true);

    auto* rect = text->rectTransform();
    const engine::Handle<engine::Text> shown = text;
    auto fall = engine::Tweens::NewSequence();
    fall.Append(engine::DOShakeAnchorPos(rect, shakeTime, shakeStrength, shakeVibrato, shakeRandomnes, false,
                                         false, engine::ShakeRandomness::Harmonic));
    const float x0 = rect->anchoredPosition().x;
    const float drift = engine::Random::Range(-fallDownJumpXDistance, fallDownJumpXDistance);
    // The landing lies a full canvas height below the resting place, so letters of the top row
    // leave the screen too.
    const engine::Vector2 landing{x0 + drift, -MainCanvas::canvasSize().y};
    fall.Append(
        engine::DOJumpAnchorPos(rect, landing, fallDownJumpForce, 1, fallDownJumpTime).OnComplete([shown] {
            if (shown) SetShown(shown, false);
        }));
    const float turn = engine::Random::Range(-rotationAngle, rotationAngle);
    // Joined to the jump, the last step appended, so the letter starts turning after the shake.
    fall.Join(engine::DORotate(rect, {0, 0, turn}, rotationTime));
}

// Skips the CanRemoveFromField check, because the flags the board passes in have already decided.
void FieldLetter::RemoveImmediately() {
    removedFromField = true;
    SetShown(backgroundText, true);
    SetShown(text, false);
}

void FieldLetter::AnimateBounce() {
    // Killing runs their kill handlers, so a cut bounce snaps back to rest first.
    scaleAnim.Kill();
    posAnim.Kill();
    auto& audio = AudioManager::Instance();
    audio.PlayOneShot(audio.ButtonClickSound(), 1);

    auto* rect = text->rectTransform();
    // With an AnimationTime of 0.3 the text takes 0.15 s out and 0.15 s back.
    const float half = AnimationTime * 0.5f;
    scaleAnim = OutAndBack(rect, engine::DOScale(rect, scaleBounce, half), engine::DOScale(rect, 1.0f, half),
                           [](engine::RectTransform& r) { r.SetLocalScale(engine::Vector3::One()); });
    posAnim =
        OutAndBack(rect, engine::DOAnchorPosY(rect, posBounce, half), engine::DOAnchorPosY(rect, 0, half),
                   [](engine::RectTransform& r) { r.SetAnchoredPosition(engine::Vector2::Zero()); });
}

engine::Tweener FieldLetter::DoLightUp() {
    return engine::DOColor(text.get(), engine::Color::White(), 0.25f);
}

engine::Tweener FieldLetter::DoFade() {
    return engine::DOFade(text.get(), 0, 0.125f);
}
