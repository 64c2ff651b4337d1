#pragma once
// Small shared operations on texts, numbers and sequences.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

class Extensions {
public:
    // Alpha 1 and raycasts blocked; interactable is left alone.
    static void Show(engine::CanvasGroup* canvasGroup);
    // Alpha 0 and raycasts let through; interactable is left alone.
    static void Hide(engine::CanvasGroup* canvasGroup);

    // The blur material's strength "_Size" and tint "_MultiplyColor" on the image's material.
    static float GetBlurStrength(engine::Graphic* image);
    static void SetBlurStrength(engine::Graphic* image, float blurStrength);
    static engine::Color GetBlurColor(engine::Graphic* image);
    static void SetBlurColor(engine::Graphic* image, engine::Color color);
    // Tweens of the two parameters from their values when the tween starts, with the default ease.
    static engine::Tweener DoBlurStrength(engine::Graphic* image, float endValue, float time);
    static engine::Tweener DoBlurColor(engine::Graphic* image, engine::Color endValue, float time);

    // World rectangle: position at corner 0 (own bottom-left), size = corner 2 - corner 0. A
    // rectangle turned by 180 degrees has a negative width and height.
    static engine::Rect GetScreenRect(engine::RectTransform* rectTransform);
    // Moves the pivot without moving the rectangle; a null or destroyed target does nothing.
    static void SetPivot(engine::RectTransform* target, engine::Vector2 pivot);

    // Linear remapping of value from [from1, to1] onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // The text with its first min(amount, length) positions of the hidden order replaced by '*'.
    // A missing order is made (a shuffle of every position) and stored, so later calls, also after
    // a resume, hide the same positions.
    static std::u16string ReplaceLettersWithAsterisks(const std::u16string& text, int amountOfLettersToHide,
                                                      std::optional<std::vector<int>>& hiddenIndexes);

    // Every '*' becomes the text renderer's inline sprite 0, the coin icon.
    static std::u16string ReplaceAsterisksWithCoins(const std::u16string& text);

    // One entry per 16-bit unit: true where the unit is '*'.
    static std::vector<bool> GetAsterisksPositions(const std::u16string& text);

    // The same elements in a random order: each element gets a key from a generator of this call's
    // own, and a stable sort by key keeps equal keys in input order.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& items) {
        engine::RandomGenerator generator(engine::Random::NewSeed());
        std::vector<std::pair<int, std::size_t>> keys;
        keys.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(generator.Next(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(items.size());
        for (const auto& key : keys) result.push_back(items[key.second]);
        return result;
    }
};
