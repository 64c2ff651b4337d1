#pragma once
// Animation clips played on demand: keyframed curves on the rectangles, graphics and canvas groups
// of its object and the objects below it, and named events raised at set times of a clip (the
// listeners hear the event's name). Clips run in game time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    // Smooth eases in and out of every key (flat tangents), Linear runs straight between keys.
    enum class Interpolation { Smooth, Linear };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Smooth);

    // Before the first key and after the last, the curve holds their values; no key reads 0.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Smooth;
};

// Kept in runs by what they move, each run in x, y, z or r, g, b, a order.
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    ScaleX,
    ScaleY,
    ScaleZ,
    // Local Euler angles in degrees.
    RotationX,
    RotationY,
    RotationZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    CanvasGroupAlpha,
};

struct AnimationTrack {
    // Child names from the animator's object, separated by '/'; empty: the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::ScaleX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class Animator final : public Component {
public:
    // Raised with the event's name when a playing clip passes it.
    Event<const std::string&> onAnimationEvent;

    void AddClip(AnimationClip clip);
    // Plays the first clip, or the named one, from its start. An unknown name is logged.
    void Play();
    void Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(const std::string& clipName) const;

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    // A track bound to what it moves, found when the clip starts.
    struct Binding {
        const AnimationTrack* track;
        Handle<RectTransform> rect;
        Handle<Graphic> graphic;
        Handle<CanvasGroup> group;
        Vector3 baseEuler;
    };

    void Start(int clip);
    void Apply(float time);
    // Raises the events in [from, to] (from itself excluded unless `includeFrom`); false when a
    // listener stopped or restarted the animation.
    bool RaiseEvents(int clip, float from, float to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    float time_ = 0;
    bool fresh_ = false;
    unsigned generation_ = 0;
    std::vector<Binding> bindings_;
};

}  // namespace engine
