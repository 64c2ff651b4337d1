#include "scenes/FlierTemplates.h"

#include "Gameplay/GameField/FlyingCoin.h"
#include "Gameplay/GameField/FlyingLetter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

constexpr float LetterFlightTime = 0.6f;
// The coin starts as tall as the hidden letter; this is its width until it reaches the counter.
constexpr float CoinStartWidth = 48;

}  // namespace

FlyingLetter* CreateFlyingLetter(engine::RectTransform* parent) {
    // The pivot is where the letter's bottom-left sits, at the start and on landing.
    auto* rect = engine::CreateUIObject("FlyingLetter", parent);
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({0, 0});
    auto* text = UiBuild::Label(rect, "", 0, UiBuild::Ink, engine::HorizontalAlignment::Left);
    text->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Bottom);
    text->SetWordWrapping(false);

    auto* letter = rect->gameObject()->AddComponent<FlyingLetter>();
    letter->text = text;
    letter->animationTime = LetterFlightTime;
    letter->coinTemplate = &CreateFlyingCoin;
    return letter;
}

FlyingCoin* CreateFlyingCoin(engine::RectTransform* parent) {
    auto* rect = UiBuild::Box("FlyingCoin", parent, {0, 0}, {CoinStartWidth, CoinStartWidth});
    UiBuild::Picture(rect, "coin")->SetRaycastTarget(false);
    return rect->gameObject()->AddComponent<FlyingCoin>();
}

}  // namespace Scenes
