/*
 * Helpers for engine objects, numbers and texts. Those that take an engine object, apart from the
 * pivot change, go through one check that throws on a null or destroyed object; blur calls also
 * throw when the image has no material. The blur tweens read and write through the same getters
 * and setters, so each step repeats these checks. Masking puts '*' into a text, and two further
 * functions turn those marks into icons or report where they are.
 */
#include "Utils/Extensions.h"

#include <numeric>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr const char* BlurSize = "_Size";
constexpr const char* BlurMultiplyColor = "_MultiplyColor";

template <class T>
T& Require(T* object, const char* what) {
    if (!object || object->IsDestroyed()) throw engine::NullReferenceError(std::string(what) + " is missing");
    return *object;
}

engine::Material& MaterialOf(engine::Graphic* image) {
    auto& material = Require(image, "The image").material();
    if (!material) throw engine::NullReferenceError("The image has no material");
    return *material;
}

}  // namespace

void Extensions::Show(engine::CanvasGroup* canvasGroup) {
    auto& group = Require(canvasGroup, "The canvas group");
    group.SetAlpha(1);
    group.SetBlocksRaycasts(true);
}

void Extensions::Hide(engine::CanvasGroup* canvasGroup) {
    auto& group = Require(canvasGroup, "The canvas group");
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
}

float Extensions::GetBlurStrength(engine::Graphic* image) { return MaterialOf(image).GetFloat(BlurSize); }

void Extensions::SetBlurStrength(engine::Graphic* image, float blurStrength) {
    MaterialOf(image).SetFloat(BlurSize, blurStrength);
}

engine::Color Extensions::GetBlurColor(engine::Graphic* image) { return MaterialOf(image).GetColor(BlurMultiplyColor); }

void Extensions::SetBlurColor(engine::Graphic* image, engine::Color color) {
    MaterialOf(image).SetColor(BlurMultiplyColor, color);
}

engine::Tweener Extensions::DoBlurStrength(engine::Graphic* image, float endValue, float time) {
    return engine::Tweens::To([image] { return GetBlurStrength(image); },
                              [image](float value) { SetBlurStrength(image, value); }, endValue, time)
        .SetTarget(image);
}

engine::Tweener Extensions::DoBlurColor(engine::Graphic* image, engine::Color endValue, float time) {
    return engine::Tweens::To([image] { return GetBlurColor(image); },
                              [image](engine::Color value) { SetBlurColor(image, value); }, endValue, time)
        .SetTarget(image);
}

engine::Rect Extensions::GetScreenRect(engine::RectTransform* rectTransform) {
    const auto corners = Require(rectTransform, "The rectangle").GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their difference gives both sides: (10, 20) and (110, 70)
    // make a 100 × 50 rectangle at (10, 20).
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void Extensions::SetPivot(engine::RectTransform* target, engine::Vector2 pivot) {
    if (!target || target->IsDestroyed()) return;
    const engine::Vector2 oldPivot = target->pivot();
    const engine::Vector2 size = target->rect().size();
    const engine::Vector3 worldPosition = target->position();
    // A pivot is a fraction of the size, so with width 200 a change of x from 0 to 0.5 moves the
    // pivot point 100 local units, here turned into a world offset.
    const engine::Vector3 offset =
        target->TransformVector({size.x * (pivot.x - oldPivot.x), size.y * (pivot.y - oldPivot.y), 0});
    target->SetPivot(pivot);
    // Written last, from the position read before the pivot changed, so whatever SetPivot does to
    // the position is overridden.
    target->SetPosition(worldPosition + offset);
}

float Extensions::Remap(float value, float from1, float to1, float from2, float to2) {
    // 5 in [0, 10] is the fraction 0.5, which in [100, 200] gives 150. from1 and to1 must differ,
    // as their difference is the divisor.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::u16string Extensions::ReplaceLettersWithAsterisks(const std::u16string& text, int amountOfLettersToHide,
                                                       std::optional<std::vector<int>>& hiddenIndexes) {
    std::u16string letters = text;
    std::vector<int> order;
    if (hiddenIndexes) {
        // A stored order must fit this text: an index outside it, or too few entries, makes at()
        // throw below.
        order = *hiddenIndexes;
    } else {
        std::vector<int> positions(text.size());
        std::iota(positions.begin(), positions.end(), 0);
        order = Shuffle(positions);
    }
    // A zero or negative amount hides nothing, yet a missing order is still made and stored.
    const int count = std::min<int>(amountOfLettersToHide, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i) letters.at(static_cast<std::size_t>(order.at(i))) = u'*';
    // The whole order is kept, not just the used part, so a larger amount later adds to the
    // positions already hidden.
    if (!hiddenIndexes) hiddenIndexes = std::move(order);
    return letters;
}

std::u16string Extensions::ReplaceAsterisksWithCoins(const std::u16string& text) {
    static const std::u16string coin = u"<sprite index=0>";
    std::u16string result;
    result.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'*')
            result += coin;
        else
            result += c;
    }
    return result;
}

std::vector<bool> Extensions::GetAsterisksPositions(const std::u16string& text) {
    std::vector<bool> positions(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) positions[i] = text[i] == u'*';
    return positions;
}
