#include "Gameplay/GameField/FlyingLetter.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"

engine::Sequence FlyingLetter::DoFlyToLetter(const FlyingLetterData& flyingLetterData,
                                             std::optional<FlyingCoin::FlyingCoinData> flyingCoinData) {
    coinData = std::move(flyingCoinData);
    text->SetText(flyingLetterData.letter);
    text->SetFontSize(flyingLetterData.initialFontSize);
    engine::DOFontSize(text.get(), flyingLetterData.endFontSize, animationTime);

    auto sequence = engine::Tweens::NewSequence();
    sequence
        .Append(
            engine::DOMove(engine::GetRectTransform(gameObject()), flyingLetterData.endPos, animationTime))
        .Join(engine::DOColor(text.get(), flyingLetterData.endColor, animationTime))
        // A letter taken down with its screen never lands.
        .SetTarget(gameObject())
        .OnComplete([self = engine::Handle<FlyingLetter>(this)] { self->Land(); });
    return sequence;
}

void FlyingLetter::Land() {
    if (coinData) {
        auto* rect = engine::GetRectTransform(gameObject());
        FlyingCoin* coin = SpawnFlier(coinTemplate, rect->parent(), rect->position());
        coin->DoFlyToCoinCounter(*coinData);
    }
    engine::Object::Destroy(gameObject());
}
