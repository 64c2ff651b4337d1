#pragma once
// The rectangle every UI object carries: anchors in its parent's rectangle, a pivot, a size
// relative to the anchors, and a 3D local rotation and scale.
//
// World space is the root canvas's space: screen pixels, y up, origin at the bottom-left of the
// screen. A rectangle's local space has its pivot at the origin. Objects without a rectangle
// between two that have one are skipped: the child measures itself in the nearest ancestor
// rectangle.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform3D.h"

namespace engine {

class RectTransform final : public Component {
public:
    RectTransform() : Component(Kind::RectTransform) {}
    enum class Axis { Horizontal, Vertical };

    // --- layout in the parent ---
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value) { anchorMin_ = value; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value) { anchorMax_ = value; }
    // The pivot's offset from the anchor point (the anchors' point at the pivot's fraction).
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
    // The size beyond what the anchors span.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value) { sizeDelta_ = value; }
    // In fractions of the rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value) { pivot_ = value; }
    // Sets sizeDelta so that the rectangle is `size` long on the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // --- local transform ---
    // The pivot in the parent's local space; z is the rectangle's own depth offset.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value) { localRotation_ = value; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { localScale_ = value; }

    // The rectangle in its own local space (relative to the pivot).
    Rect rect() const { return ComputeRect(ParentRect()); }

    // --- world space ---
    // The pivot in world space.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the tree.
    Vector3 lossyScale() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right, in the rectangle's own orientation.
    std::array<Vector3, 4> GetWorldCorners() const;

    // --- hierarchy (forwarded to the scene objects) ---
    // The nearest ancestor's rectangle, or null at a root.
    RectTransform* parent() const;
    // Moves under `newParent` (null: to the scene's roots) as its last child. With
    // `worldPositionStays` the world position, rotation and scale are kept by changing the local
    // ones; otherwise the local values are kept.
    void SetParent(RectTransform* newParent, bool worldPositionStays = true);
    int childCount() const;
    // The rectangle of the index-th child object (null when that child has none).
    RectTransform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // For walks that pass the parent's rectangle down instead of asking for it again.
    Rect ComputeRect(const Rect& parentRect) const;
    Matrix4x4 ComputeLocalMatrix(const Rect& parentRect) const;
    // parentWorld × ComputeLocalMatrix(parentRect), made again only when one of its inputs changed.
    const Matrix4x4& WorldMatrixIn(const Matrix4x4& parentWorld, const Rect& parentRect) const;

private:
    // Everything the world matrix is made from, compared bit for bit.
    struct WorldInputs {
        Matrix4x4 parentWorld;
        Rect parentRect;
        Vector2 anchorMin, anchorMax, anchoredPosition, pivot;
        Quaternion rotation;
        Vector3 scale;
        float depth = 0;
    };

    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    float depth_ = 0;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable bool worldMade_ = false;
    mutable WorldInputs worldInputs_;
    mutable Matrix4x4 world_;
};

template <>
inline constexpr Component::Kind ExactKindOf<RectTransform> = Component::Kind::RectTransform;

// The rectangle of a scene object, or null.
RectTransform* GetRectTransform(const GameObject* object);

// A new UI object (a scene object with a rectangle: centred anchors and pivot, 100 × 100) under
// `parent`, or a root when parent is null.
RectTransform* CreateUIObject(std::string name, RectTransform* parent = nullptr);

}  // namespace engine
