#pragma once
// Clips everything below its object to its rectangle, shrunk by the padding. The clip is the
// screen-aligned box around the padded rectangle (the UI's masks are never turned). Graphics on the
// mask's own object are not clipped by it, and the pointer does not reach clipped-away parts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform3D.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectMask2D final : public Component {
public:
    RectMask2D() : Component(Kind::RectMask) {}
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }

    // The clip in screen pixels for a rectangle `rect` placed by `world`.
    Rect ScreenClip(const Matrix4x4& world, const Rect& rect) const;

private:
    RectOffset padding_;
};

template <>
inline constexpr Component::Kind ExactKindOf<RectMask2D> = Component::Kind::RectMask;

}  // namespace engine
