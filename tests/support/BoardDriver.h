#pragma once
// Pointer input and time for a headless game with a word board on screen: presses and drags
// between the board's cells and clicks on components go in as the window sends them, one frame
// each, on the current runtime.
#include <cmath>
#include <functional>

#include "Gameplay/GameField/GameField.h"
#include "UIOther/MainCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

class BoardDriver {
public:
    static constexpr double FrameTime = 1.0 / 60;

    virtual ~BoardDriver() = default;

    // The pixel at the centre of a cell.
    engine::Vector2 CellCenter(engine::Vector2Int cell) const {
        const FieldGrid& grid = *drivenBoard().FieldGrid();
        const engine::Vector2 corner = grid.GridPointToScreen(cell);
        const float c = grid.CellSize().x;
        const float s = MainCanvas::scaleFactor();
        return {(corner.x + c / 2) * s, (corner.y - c / 2) * s};
    }

    // --- pointer 0, one frame each ---
    void press(engine::Vector2Int cell) { pointer(engine::PointerEvent::Kind::Down, CellCenter(cell)); }
    void moveTo(engine::Vector2Int cell) { pointer(engine::PointerEvent::Kind::Move, CellCenter(cell)); }
    void release(engine::Vector2Int cell) { pointer(engine::PointerEvent::Kind::Up, CellCenter(cell)); }
    void pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) {
        engine::Input::Feed({kind, 0, at});
        engine::Runtime::Current().Step(FrameTime);
    }
    // A tap at a screen position, and on the middle of a component's rectangle (a hint button).
    void clickAt(engine::Vector2 at) {
        pointer(engine::PointerEvent::Kind::Down, at);
        pointer(engine::PointerEvent::Kind::Up, at);
    }
    void click(const engine::Component& target) {
        clickAt(engine::GetRectTransform(target.gameObject())->position().xy());
    }
    // Press on `from`, a finger that moves over `frames` frames to the centre of `to`, release.
    void drag(engine::Vector2Int from, engine::Vector2Int to, int frames = 6) {
        press(from);
        const engine::Vector2 a = CellCenter(from), b = CellCenter(to);
        for (int i = 1; i <= frames; ++i)
            pointer(engine::PointerEvent::Kind::Move, a + (b - a) * (static_cast<float>(i) / frames));
        release(to);
    }

    // --- time ---
    void advance(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / FrameTime - 1e-9));
        for (int i = 0; i < frames; ++i) engine::Runtime::Current().Step(FrameTime);
    }
    // Steps frames until the condition holds; whether it did within the time.
    bool run_until(const std::function<bool()>& condition, double maxSeconds = 5) {
        for (double t = 0; t < maxSeconds; t += FrameTime) {
            if (condition()) return true;
            engine::Runtime::Current().Step(FrameTime);
        }
        return condition();
    }

protected:
    // The board the cells belong to.
    virtual GameField& drivenBoard() const = 0;
};
