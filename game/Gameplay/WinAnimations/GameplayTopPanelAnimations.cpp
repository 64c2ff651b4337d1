/*
 * Moves both button groups with a joined pair of anchored-position tweens; the reset writes the
 * rest position directly.
 */
#include "Gameplay/WinAnimations/GameplayTopPanelAnimations.h"

#include "UIOther/MainCanvas.h"
#include "engine/tween/Shortcuts.h"

engine::Sequence GameplayTopPanelAnimations::DoAnimations() {
    // A canvas 1080 wide sends the left group to -540 and the right to 540.
    const float halfWidth = 0.5f * MainCanvas::canvasSize().x;
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::DOAnchorPos(leftButtons.operator->(), {-halfWidth, 0}, hideAnimationTime))
        .Join(engine::DOAnchorPos(rightButtons.operator->(), {halfWidth, 0}, hideAnimationTime));
    return sequence;
}

void GameplayTopPanelAnimations::ResetAnimations() {
    leftButtons->SetAnchoredPosition({0, 0});
    rightButtons->SetAnchoredPosition({0, 0});
}
