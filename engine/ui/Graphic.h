#pragma once
// The base of everything the UI draws: a colour, whether it catches the pointer, and a material.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() : Component(Kind::Graphic) {}
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    // A convenience for fades: only the alpha changes.
    float alpha() const { return color_.a; }
    void SetAlpha(float value) { color_.a = value; }

    // Whether the pointer hits this graphic (inside its rectangle).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Null: the default look.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    RectTransform* rectTransform() const;

    // Adds this graphic's quads; called only for an enabled graphic on an active object whose
    // colour is not fully transparent.
    virtual void PopulateMesh(const GraphicDrawContext& context) = 0;

protected:
    // The vertex colour: this graphic's colour as drawn in its place.
    Color VertexColor(const GraphicDrawContext& context) const { return context.Tint(color_); }

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

template <>
inline constexpr Component::Kind ExactKindOf<Graphic> = Component::Kind::Graphic;

}  // namespace engine
