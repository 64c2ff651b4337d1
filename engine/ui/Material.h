#pragma once
// How a graphic is drawn, with named float and colour parameters. Materials are shared between
// graphics by pointer; a graphic that wants its own changes takes a copy.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    enum class Shader {
        // The graphic's own pixels.
        Default,
        // Blurs what is already drawn under the graphic by "_Size" and tints it by "_MultiplyColor".
        Blur,
    };

    explicit Material(Shader shader = Shader::Default) : shader_(shader) {}
    // A blur with strength 0 and a white tint: nothing visible until it is turned up.
    static std::shared_ptr<Material> CreateBlur();

    Shader shader() const { return shader_; }
    // An unset parameter reads as 0, or as transparent black.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }

private:
    Shader shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
