#pragma once
// The win stripe's two stars stand just beside its words, however long the mode's words are.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class StripeStars : public engine::Component {
public:
    // Designer values: the words, and two stars anchored at the words' centre.
    engine::Handle<engine::Text> words;
    engine::Handle<engine::RectTransform> left;
    engine::Handle<engine::RectTransform> right;
    // Between the ink of the words and each star's edge, canvas units.
    float gap = 0;

    // Only when the words have changed.
    void LateUpdate() override;

private:
    std::string placedFor_;
};
