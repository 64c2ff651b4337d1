/*
 * Fills the text template with one number chosen by counterType, and redraws it when the matching
 * change event fires. A money counter also listens for arriving coins, because an arrival changes
 * the shown amount without changing the saved one. While a count tween runs, event refreshes are
 * skipped so that they do not break into the count.
 */
#include "UIOther/DataCounter.h"

#include <stdexcept>

#include "Levels/SaveSystem.h"
#include "UIOther/CoinsOnTheWay.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the pattern cannot
    // loop for ever.
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + value.size()))
        text.replace(at, pattern.size(), value);
    return text;
}

[[noreturn]] void BadType(DataCounter::CounterType type) {
    throw std::out_of_range("No counter of type " + std::to_string(static_cast<int>(type)));
}

}  // namespace

int DataCounter::ShownValue() const {
    auto& data = SaveSystem::SaveData();
    switch (counterType) {
        case CounterType::LevelClassicNum: return data.clasicGameplayLevelInfo.GameplayRecord();
        case CounterType::LevelBlitzNum: return data.blitzGameplayLevelInfo.GameplayRecord();
        case CounterType::LevelQuizNum: return data.quizGameplayLevelInfo.GameplayRecord();
        // Coins still flying to the counter are shown when they arrive.
        case CounterType::Money:
            return CoinsOnTheWay::MoneyShown();
        case CounterType::MasteryPoints: return data.MasteryPoints();
    }
    // Reached only by a number outside the enum, such as 7.
    BadType(counterType);
}

engine::Event<>& DataCounter::ChangeEvent() const {
    switch (counterType) {
        // The three modes share one event, so a counter may refresh for another mode's change; it
        // then shows its own number again.
        case CounterType::LevelClassicNum:
        case CounterType::LevelBlitzNum:
        case CounterType::LevelQuizNum: return PlayerSaveData::OnAnyLevelNumChange;
        case CounterType::Money: return PlayerSaveData::OnMoneyChange;
        case CounterType::MasteryPoints: return PlayerSaveData::OnMasteryPointsChange;
    }
    BadType(counterType);
}

void DataCounter::Start() { UpdateText(); }

void DataCounter::OnEnable() {
    listener_ = ChangeEvent().AddListener([this] { UpdateText(); });
    if (counterType == CounterType::Money)
        arrivalListener_ = CoinsOnTheWay::OnArrived.AddListener([this] { UpdateText(); });
}

void DataCounter::OnDisable() {
    // Looks the event up again by counterType, so the type must stay the same while the counter is
    // enabled.
    ChangeEvent().RemoveListener(listener_);
    CoinsOnTheWay::OnArrived.RemoveListener(arrivalListener_);
}

void DataCounter::UpdateText() {
    if (!isInAnimation) ShowNumber(ShownValue());
}

void DataCounter::ShowNumber(int number) { counterText->SetText(ReplaceAll(counterString, "{n}", std::to_string(number))); }

// Refreshes stop when the tween starts, not when this is called; completion leaves newAmount on
// the text until the next refresh.
engine::Tweener DataCounter::AnimateData(int currentAmount, int newAmount, float time) {
    // The tween owns the number it counts; the text shows it at every step.
    auto shown = std::make_shared<int>(currentAmount);
    return engine::Tweens::To([shown] { return *shown; },
                              [this, shown](int value) {
                                  *shown = value;
                                  ShowNumber(value);
                              },
                              newAmount, time)
        .SetTarget(this)
        .OnStart([this] { isInAnimation = true; })
        .OnComplete([this] { isInAnimation = false; });
}
