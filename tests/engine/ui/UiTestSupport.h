#pragma once
// Shared pieces of the UI tests: near-comparison of vectors and a font with fixed metrics, so text
// geometry can be checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIImage.h"

namespace uitest {

inline ::testing::AssertionResult NearVec(engine::Vector3 actual, engine::Vector3 expected,
                                          float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Every character advances 0.5 em with ink from 0.05 to 0.45 em across and from the baseline to
// 0.7 em up; a space advances 0.25 em with no ink. Ascent 0.8, descent 0.2, lines 1.2 em apart.
// "AV" kerns by -0.1 em. Bitmaps are 1:1 with the ink box and count how often they are asked for.
class FixedFont : public engine::Font {
public:
    Metrics GetMetrics(char32_t c) override {
        if (c == U' ') return {0.25f, 0, 0, 0, 0};
        return {0.5f, 0.05f, 0, 0.45f, 0.7f};
    }
    float Kerning(char32_t left, char32_t right) override {
        return left == U'A' && right == U'V' ? -0.1f : 0;
    }
    float Ascent() const override { return 0.8f; }
    float Descent() const override { return 0.2f; }
    float LineHeight() const override { return 1.2f; }
    const Bitmap& GetBitmap(char32_t c, int pixelSize) override {
        ++bitmapRequests;
        lastPixelSize = pixelSize;
        pixelSizes.insert(pixelSize);
        Bitmap& b = bitmaps_[{c, pixelSize}];
        const Metrics m = GetMetrics(c);
        b.texture = engine::WhiteTexture;
        b.uv = {0, 0, 1, 1};
        b.left = m.left * pixelSize;
        b.bottom = m.bottom * pixelSize;
        b.width = (m.right - m.left) * pixelSize;
        b.height = (m.top - m.bottom) * pixelSize;
        return b;
    }
    const std::string& path() const override { return path_; }

    int bitmapRequests = 0;
    int lastPixelSize = 0;
    std::set<int> pixelSizes;

private:
    std::map<std::pair<char32_t, int>, Bitmap> bitmaps_;
    std::string path_ = "fixed";
};

// A runtime with the UI on a 1080 × 1920 screen (one canvas unit per pixel) and a root canvas.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine::UI::Install(runtime, {1080, 1920});
        canvasRect = engine::CreateUIObject("Canvas");
        canvas = canvasRect->gameObject()->AddComponent<engine::Canvas>();
    }

    // A rectangle under `parent` (the canvas by default) with its lower-left corner at `origin`
    // in the parent's lower-left-based units.
    engine::RectTransform* Box(const char* name, engine::Vector2 origin, engine::Vector2 size,
                               engine::RectTransform* parent = nullptr) {
        auto* rect = engine::CreateUIObject(name, parent ? parent : canvasRect);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(origin);
        rect->SetSizeDelta(size);
        return rect;
    }
    engine::UIImage* ImageBox(const char* name, engine::Vector2 origin, engine::Vector2 size,
                              engine::RectTransform* parent = nullptr) {
        return Box(name, origin, size, parent)->gameObject()->AddComponent<engine::UIImage>();
    }

    engine::Runtime runtime;
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest

#define EXPECT_VEC3_NEAR(...) EXPECT_TRUE((uitest::NearVec(__VA_ARGS__)))
