#pragma once
// Places rectangles in an atlas shelf by shelf, left to right, with a gap between them so
// filtering never mixes neighbours.
#include <algorithm>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int gap)
        : width_(width), height_(height), gap_(gap), x_(gap), y_(gap) {}

    // The top-left corner for a width × height rectangle, or none when the atlas is full.
    std::optional<Vector2Int> Place(int width, int height) {
        if (x_ + width + gap_ > width_) {
            x_ = gap_;
            y_ += shelf_ + gap_;
            shelf_ = 0;
        }
        if (x_ + width + gap_ > width_ || y_ + height + gap_ > height_) return std::nullopt;
        const Vector2Int corner(x_, y_);
        x_ += width + gap_;
        shelf_ = std::max(shelf_, height);
        return corner;
    }

private:
    int width_, height_, gap_;
    int x_, y_, shelf_ = 0;
};

}  // namespace engine
