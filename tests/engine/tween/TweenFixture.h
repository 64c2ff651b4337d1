#pragma once
// A runtime stepped in fixed frames and a few plain values for tweens to move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

class TweenFixture : public ::testing::Test {
protected:
    // 1/64 s frames add up exactly, so timeline boundaries fall on frames.
    static constexpr double kFrame = 1.0 / 64;

    void Run(double seconds, double dt = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) runtime.Step(dt);
    }
    double Now() const { return engine::Time::timeAsDouble(); }

    // A tween of `x`.
    engine::Tweener MoveX(float end, float duration) {
        return engine::Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
    engine::Tweener MoveY(float end, float duration) {
        return engine::Tweens::To([this] { return y; }, [this](float v) { y = v; }, end, duration);
    }
    // A callback that notes `what` in the journal.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Notes `what` with the game time at which it ran.
    std::function<void()> Stamp(std::string what) {
        return [this, what] { stamps.push_back({what, Now()}); };
    }
    double StampOf(const std::string& what) const {
        for (const auto& s : stamps)
            if (s.first == what) return s.second;
        return -1;
    }

    engine::Runtime runtime;
    float x = 0;
    float y = 0;
    std::vector<std::string> journal;
    std::vector<std::pair<std::string, double>> stamps;
};
