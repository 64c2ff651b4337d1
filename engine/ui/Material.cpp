/*
 * Sets up the blur preset and reads named parameters with find, so asking for a missing name adds
 * nothing to the maps.
 */
#include "engine/ui/Material.h"

namespace engine {

std::shared_ptr<Material> Material::CreateBlur() {
    auto blur = std::make_shared<Material>(Shader::Blur);
    blur->SetFloat("_Size", 0);
    // Set explicitly because an unset tint would read as transparent black.
    blur->SetColor("_MultiplyColor", Color::White());
    return blur;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::Clear() : it->second;
}

}  // namespace engine
