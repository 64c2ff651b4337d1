/*
 * Compares the text and the parent's width with the last balanced pair after each frame's updates,
 * and bisects the rectangle's width again only when one differs.
 */
#include "scenes/BalancedLines.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Close enough: a few hundredths of a unit change no break.
constexpr int Steps = 14;
}  // namespace

void BalancedLines::LateUpdate() {
    auto* rect = engine::GetRectTransform(gameObject());
    if (!measured) {
        // Read once, because Balance overwrites sizeDelta and a later reading would already be
        // narrowed.
        fullSizeDelta = rect->sizeDelta().x;
        measured = true;
    }
    const float parentWidth = rect->parent() ? rect->parent()->rect().width : 0;
    const std::string& text = GetComponent<engine::Text>()->text();
    if (text == balancedText && parentWidth == balancedParentWidth) return;
    balancedText = text;
    balancedParentWidth = parentWidth;
    Balance();
}

void BalancedLines::Balance() {
    auto* rect = engine::GetRectTransform(gameObject());
    auto& text = *GetComponent<engine::Text>();
    const auto narrowBy = [&](float units) {
        rect->SetSizeDelta({fullSizeDelta - units, rect->sizeDelta().y});
        return text.textInfo().lineCount;
    };
    const int lines = narrowBy(0);
    if (lines < 2) return;
    const float full = rect->rect().width;
    // Narrowing by `low` keeps the lines; by `high` it would not.
    float low = 0, high = full - full / static_cast<float>(lines);
    if (narrowBy(high) == lines) return;
    // A full width of 900 in 3 lines searches 0 to 600; 14 halvings leave about 0.04.
    for (int i = 0; i < Steps; ++i) {
        const float mid = (low + high) / 2;
        (narrowBy(mid) == lines ? low : high) = mid;
    }
    // The last probe may have added a line, so the best narrowing known to fit is set again.
    narrowBy(low);
}
