#pragma once
// A text that shows one number of the save document through a template with "{n}", refreshes on
// the save document's change events and can count from one number to another. A coin counter
// shows a credited coin once its picture has flown in.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class DataCounter : public engine::Component {
public:
    enum class CounterType { LevelClassicNum = 0, LevelBlitzNum = 1, LevelQuizNum = 2, Money = 3, MasteryPoints = 4 };

    // Designer values.
    std::string counterString = "{n}";
    engine::Handle<engine::Text> counterText;
    CounterType counterType = CounterType::Money;

    // Shows the current save value, unless a count tween is running.
    void UpdateText();
    // A tween showing the numbers from currentAmount to newAmount; the save document is untouched.
    engine::Tweener AnimateData(int currentAmount, int newAmount, float time);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int ShownValue() const;
    engine::Event<>& ChangeEvent() const;
    void ShowNumber(int number);

    bool isInAnimation = false;
    engine::ListenerId listener_ = 0;
    engine::ListenerId arrivalListener_ = 0;
};
