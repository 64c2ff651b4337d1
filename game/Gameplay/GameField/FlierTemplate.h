#pragma once
// Templates of the short-lived fliers (letters and coins) and how a flier is made from one.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform3D.h"
#include "engine/ui/RectTransform.h"

// Builds a new flier, with its designer values, under the parent it is given.
template <class T>
using FlierTemplate = std::function<T*(engine::RectTransform* parent)>;

// A flier from its template under `parent`, drawn above its siblings, at the world position
// without rotation. Throws NullReferenceError for an unset template or parent.
template <class T>
T* SpawnFlier(const FlierTemplate<T>& flierTemplate, engine::RectTransform* parent,
              engine::Vector3 worldPos) {
    if (!flierTemplate) throw engine::NullReferenceError("The flier template was never set");
    if (!parent) throw engine::NullReferenceError("The fliers' parent has been destroyed or was never set");
    return engine::Instantiate([&] {
        T* flier = flierTemplate(parent);
        auto* rect = engine::GetRectTransform(flier->gameObject());
        rect->SetAsLastSibling();
        rect->SetPosition(worldPos);
        rect->SetRotation(engine::Quaternion::Identity());
        return flier;
    });
}
