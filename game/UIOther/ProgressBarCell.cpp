/*
 * Sets a cell's tick and number at once, or grows the tick in by a tween.
 */
#include "UIOther/ProgressBarCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

void ProgressBarCell::Init(bool status, int dayNum) {
    checkmark->gameObject()->SetActive(status);
    checkmark->SetLocalScale(status ? engine::Vector3::One() : engine::Vector3{0, 0, 0});
    dayNumber->SetText(std::to_string(dayNum));
}

engine::Tweener ProgressBarCell::ShowCheckmarkAnimation() {
    checkmark->gameObject()->SetActive(true);
    // Init may have left the scale at one, so it drops to zero to give the tween room to grow.
    checkmark->SetLocalScale({0, 0, 0});
    return engine::DOScale(checkmark.get(), 1, CheckmarkTime).SetEase(engine::Ease::OutBack);
}
