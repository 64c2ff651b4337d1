/*
 * Places the two stars on either side of the visible letters, measuring again only when the string
 * differs from the last one placed.
 */
#include "scenes/StripeStars.h"

#include <algorithm>
#include <limits>

void StripeStars::LateUpdate() {
    engine::Text* text = words.get();
    if (!text || text->text() == placedFor_) return;
    placedFor_ = text->text();
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const engine::TextCharacterInfo& c : text->textInfo().characterInfo) {
        if (!c.isVisible) continue;
        low = std::min(low, c.bottomLeft.x);
        high = std::max(high, c.topRight.x);
    }
    // With no visible character, low is still above high and the stars stay put.
    if (low > high) return;
    left->SetAnchoredPosition({low - gap - left->rect().width / 2, left->anchoredPosition().y});
    right->SetAnchoredPosition({high + gap + right->rect().width / 2, right->anchoredPosition().y});
}
