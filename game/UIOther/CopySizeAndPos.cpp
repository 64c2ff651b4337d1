/*
 * Copies the chosen properties from the target each frame; with the target gone the element keeps
 * its last geometry.
 */
#include "UIOther/CopySizeAndPos.h"

#include "engine/core/GameObject.h"

engine::RectTransform* CopySizeAndPos::rectTransform() {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.operator->();
}

void CopySizeAndPos::Update() {
    engine::RectTransform* followed = target.get();
    if (!followed) return;
    auto* own = rectTransform();
    if (copyPos) own->SetPosition(followed->position());
    // An axis that is not copied gets its own current size back, since both axes are set in one
    // call.
    const engine::Vector2 size = own->sizeDelta();
    own->SetSizeDelta({copySizeX ? followed->sizeDelta().x : size.x, copySizeY ? followed->sizeDelta().y : size.y});
    if (copyScale) own->SetLocalScale(followed->localScale());
}
