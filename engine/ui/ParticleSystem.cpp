/*
 * Simulates and draws one burst at a time. Play fills the particle list through Emit; Update moves
 * the particles in the rectangle's local space and removes the dead, and PopulateMesh turns the
 * rest into rotated quads. When the list runs empty during play, Finish ends the effect and may
 * switch the object off.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"

namespace engine {
namespace {
// Effects draw from their own streams, so they never shift the game's shared random sequence;
// each new effect gets the next seed, which keeps runs repeatable.
std::uint64_t NextSeed() {
    static std::uint64_t seed = 0x9a27;
    return ++seed;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {
    // Graphics catch the pointer by default; an effect lets presses through to what lies under it.
    SetRaycastTarget(false);
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Disabling drops the burst without taking the stop action.
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::Play() {
    const RectTransform* rect = rectTransform();
    const Rect area = rect ? rect->rect() : Rect{};
    particles_.clear();
    // Clamped before the cast, since a negative count would turn into a huge unsigned size.
    particles_.reserve(static_cast<std::size_t>(std::max(settings.count, 0)));
    for (int i = 0; i < settings.count; ++i) particles_.push_back(Emit(area));
    playing_ = true;
    // A count of 0 or less ends the effect within this call, stop action included.
    if (particles_.empty()) Finish();
}

// All values come from one random stream, so reordering the draws changes the burst that a given
// seed produces.
ParticleSystem::Particle ParticleSystem::Emit(const Rect& area) {
    Particle p;
    p.position = {area.x + area.width * random_.NextFloat(), area.y + area.height * random_.NextFloat()};
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees, converted here to radians.
    const float angle =
        (settings.direction + Between(-0.5f, 0.5f) * settings.spread) * std::numbers::pi_v<float> / 180;
    const float speed = Between(settings.speedMin, settings.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the lifetime above zero, because the fade divides by it.
    p.lifetime = std::max(Between(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
    p.size = Between(settings.sizeMin, settings.sizeMax);
    p.angle = Between(0, 360);
    p.spin = Between(settings.spinMin, settings.spinMax);
    p.color = settings.colors.empty() ? Color::White()
                                      : settings.colors[static_cast<std::size_t>(
                                            random_.Range(0, static_cast<int>(settings.colors.size())))];
    return p;
}

void ParticleSystem::Stop() {
    // Keeps an effect that has already ended from taking its stop action again.
    if (!playing_) return;
    particles_.clear();
    Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    if (settings.stopAction == StopAction::Disable) gameObject()->SetActive(false);
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in the same step: at 800 and
        // a step of 0.1 s, a resting particle gains -80 and moves down 8 units.
        p.velocity.y -= settings.gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Survivors are younger than their lifetime, so the fade in PopulateMesh stays above 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles_.empty()) Finish();
}

void ParticleSystem::PopulateMesh(const GraphicDrawContext& context) {
    const Color tint = VertexColor(context);
    const TextureId texture = settings.sprite ? settings.sprite->texture : WhiteTexture;
    const Rect uv = settings.sprite ? SpriteUv(*settings.sprite) : Rect{0, 0, 1, 1};
    for (const Particle& p : particles_) {
        const float fade = settings.fadeOut ? 1 - p.age / p.lifetime : 1;
        const Color color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                          p.color.a * tint.a * fade};
        const float radians = p.angle * std::numbers::pi_v<float> / 180, half = p.size / 2;
        // Two perpendicular half-edges, v being u turned by 90 degrees. For size 20 at angle 0
        // they are (10, 0) and (0, 10), and the corners run bottom-left, top-left, top-right,
        // bottom-right.
        const Vector2 u{std::cos(radians) * half, std::sin(radians) * half}, v{-u.y, u.x};
        const Vector2 local[4] = {p.position - u - v, p.position - u + v, p.position + u + v,
                                  p.position + u - v};
        Quad corners;
        for (int i = 0; i < 4; ++i) corners[i] = context.world.MultiplyPoint(local[i]).xy();
        context.mesh.AddQuad(texture, corners, color, uv);
    }
}

}  // namespace engine
