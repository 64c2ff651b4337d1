#pragma once
// A burst of particles drawn in the UI (confetti, sparkles): all of them are emitted when it plays,
// fly from random points of its rectangle in a cone, fall under gravity, spin, and fade out over
// their life. When the last one has died the effect stops and takes its stop action, so switching
// its object on again plays it again.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem final : public Graphic {
public:
    enum class StopAction { None, Disable };

    // Designer values; distances in the rectangle's own units, angles in degrees.
    struct Settings {
        int count = 30;
        float lifetimeMin = 1, lifetimeMax = 1.5f;
        float speedMin = 300, speedMax = 600;
        // The cone's middle (90: up) and its full width.
        float direction = 90, spread = 360;
        // Downward acceleration.
        float gravity = 800;
        float sizeMin = 10, sizeMax = 20;
        float spinMin = -360, spinMax = 360;
        // Each particle takes one at random, multiplied by the graphic's colour; none: white.
        std::vector<Color> colors;
        SpritePtr sprite;
        bool fadeOut = true;
        bool playOnAwake = true;
        StopAction stopAction = StopAction::Disable;
    };
    Settings settings;

    ParticleSystem();

    // Emits a new burst (dropping what is still flying).
    void Play();
    // Ends the effect at once, with its stop action.
    void Stop();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void PopulateMesh(const GraphicDrawContext& context) override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1, angle = 0, spin = 0;
        Color color;
    };

    float Between(float low, float high) { return low + (high - low) * random_.NextFloat(); }
    Particle Emit(const Rect& area);
    void Finish();

    RandomGenerator random_;
    std::vector<Particle> particles_;
    bool playing_ = false;
};

}  // namespace engine
