/*
 * Derives rectangles and matrices from the anchors, pivot and local values on request. ComputeRect
 * and ComputeLocalMatrix need only the parent's rectangle; the world-space getters climb the tree
 * through parent() and store nothing. WorldMatrixIn keeps its result, for callers that bring the
 * parent's matrix and rectangle along. Setters for world values convert them to local ones against
 * the current parent.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* GetRectTransform(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* CreateUIObject(std::string name, RectTransform* parent) {
    auto* object = GameObject::Create(std::move(name), parent ? parent->gameObject() : nullptr);
    return object->AddComponent<RectTransform>();
}

// ---------------------------------------------------------------- layout

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    // In a parent 1000 wide, anchors at 0 and 1 with a size delta of -40 give a width of 960, and
    // a pivot of 0.5 puts the left edge at -480. When the anchors coincide, the size is the size
    // delta alone.
    const Vector2 size{parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: anchors at 0 and 1 with a pivot of 0.25 give
    // 0.25 of the parent's width.
    const Vector2 anchor{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                         Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {parentRect.x + parentRect.width * anchor.x, parentRect.y + parentRect.height * anchor.y};
}

Matrix4x4 RectTransform::ComputeLocalMatrix(const Rect& parentRect) const {
    const Vector2 at = AnchorReference(parentRect) + anchoredPosition_;
    return Matrix4x4::TRS({at.x, at.y, depth_}, localRotation_, localScale_);
}

// The returned reference points at the stored matrix, which a later call with other inputs
// overwrites.
const Matrix4x4& RectTransform::WorldMatrixIn(const Matrix4x4& parentWorld, const Rect& parentRect) const {
    // Floats only, so no padding bytes take part in the comparison.
    static_assert(sizeof(WorldInputs) == 36 * sizeof(float));
    // The order must follow the fields of WorldInputs; neighbours share a type, so swapping two
    // would still compile.
    const WorldInputs inputs{parentWorld, parentRect,     anchorMin_,  anchorMax_, anchoredPosition_,
                             pivot_,      localRotation_, localScale_, depth_};
    // The flag covers the first call, when no matrix has been made yet. A bitwise comparison
    // treats 0 and -0 as different, which costs only a recomputation.
    if (!worldMade_ || std::memcmp(&inputs, &worldInputs_, sizeof inputs) != 0) {
        world_ = parentWorld * ComputeLocalMatrix(parentRect);
        worldInputs_ = inputs;
        worldMade_ = true;
    }
    return world_;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* up = parent();
    // A root measures itself in an empty rectangle, so its anchors add nothing and its size is its
    // size delta.
    return up ? up->rect() : Rect{};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parentRect = ParentRect();
    // ComputeRect solved for the size delta: with a parent 1000 wide and anchors at 0.25 and 0.75,
    // a size of 300 stores -200.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentRect.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentRect.height * (anchorMax_.y - anchorMin_.y);
}

Vector3 RectTransform::localPosition() const {
    const Vector2 at = AnchorReference(ParentRect()) + anchoredPosition_;
    return {at.x, at.y, depth_};
}

void RectTransform::SetLocalPosition(Vector3 value) {
    // Only the offset from the anchor point is stored, so the local position can shift later when
    // the parent's size, the anchors or the pivot change.
    anchoredPosition_ = value.xy() - AnchorReference(ParentRect());
    depth_ = value.z;
}

// ---------------------------------------------------------------- world space

Matrix4x4 RectTransform::localToWorldMatrix() const {
    const RectTransform* up = parent();
    if (!up) return ComputeLocalMatrix(Rect{});
    return up->localToWorldMatrix() * ComputeLocalMatrix(up->rect());
}

Vector3 RectTransform::position() const {
    // The pivot is the local origin, so the matrix's translation is its world position.
    return localToWorldMatrix().GetPosition();
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

Quaternion RectTransform::rotation() const {
    const RectTransform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

void RectTransform::SetRotation(const Quaternion& world) {
    const RectTransform* up = parent();
    // World rotation is the parent's times the local one, so the parent's inverse has to multiply
    // from the left. Normalizing keeps rounding errors from building up.
    localRotation_ = up ? (up->rotation().Inverse() * world).Normalized() : world;
}

Vector3 RectTransform::lossyScale() const {
    const RectTransform* up = parent();
    if (!up) return localScale_;
    const Vector3 above = up->lossyScale();
    // Multiplied axis by axis, without regard to any rotation between the levels.
    return {above.x * localScale_.x, above.y * localScale_.y, above.z * localScale_.z};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4 world = localToWorldMatrix();
    return {world.MultiplyPoint({r.x, r.y, 0}), world.MultiplyPoint({r.x, r.y + r.height, 0}),
            world.MultiplyPoint({r.x + r.width, r.y + r.height, 0}),
            world.MultiplyPoint({r.x + r.width, r.y, 0})};
}

// ---------------------------------------------------------------- hierarchy

RectTransform* RectTransform::parent() const {
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* found = GetRectTransform(o)) return found;
    return nullptr;
}

namespace {
// A scale that undoes `above` on one axis; an axis collapsed to 0 above keeps what it had.
float Undo(float worldScale, float above, float current) {
    return above == 0 ? current : worldScale / above;
}
}  // namespace

void RectTransform::SetParent(RectTransform* newParent, bool worldPositionStays) {
    if (!worldPositionStays) {
        gameObject()->SetParent(newParent ? newParent->gameObject() : nullptr);
        return;
    }
    // Read before the move, because these getters work through the parent and would give different
    // values under the new one.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject()->SetParent(newParent ? newParent->gameObject() : nullptr);
    const RectTransform* up = parent();
    const Vector3 above = up ? up->lossyScale() : Vector3::One();
    // A world scale of 2 under a new parent scaled by 4 becomes a local scale of 0.5.
    localScale_ = {Undo(worldScale.x, above.x, localScale_.x), Undo(worldScale.y, above.y, localScale_.y),
                   Undo(worldScale.z, above.z, localScale_.z)};
    // Both setters look up the parent again and so convert into the new parent's space.
    SetRotation(worldRotation);
    SetPosition(worldPosition);
}

int RectTransform::childCount() const {
    return gameObject()->childCount();
}

RectTransform* RectTransform::GetChild(int index) const {
    // The index counts all child objects, including those without a rectangle.
    return GetRectTransform(gameObject()->GetChild(index));
}

int RectTransform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void RectTransform::SetAsLastSibling() {
    gameObject()->SetAsLastSibling();
}
void RectTransform::SetAsFirstSibling() {
    gameObject()->SetAsFirstSibling();
}

}  // namespace engine
