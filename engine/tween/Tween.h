#pragma once
// Tweens: values moved over time through a getter and a setter, and sequences that place tweens,
// waits and callbacks on one timeline.
//
//   auto t = engine::Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
//                .SetEase(engine::Ease::InSine)
//                .OnComplete([] { ... });
//
// Every tween plays on its own from the frame after the one it is made in, advancing with the
// frame's scaled game time. A tween reads its start value when it starts playing (inside a
// sequence: when the sequence reaches it). A tween that sets no ease eases OutQuad; a sequence
// runs Linear unless it sets one. A finished tween is killed, which runs its kill handler.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform3D.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
struct TweenAccess;
}  // namespace detail

enum class LoopType { Restart, Yoyo };

enum class RotateMode {
    // The shortest way to the end rotation.
    Fast,
    // Through the Euler angles as given, so 720 turns twice.
    FastBeyond360,
    // The given Euler angles added to the start rotation about its own axes.
    LocalAxisAdd,
};

enum class ShakeRandomness {
    // Every swing may leave in any direction within `randomness` of the opposite one.
    Full,
    // Swings stay close to opposite each other, so the shake reads as an even vibration.
    Harmonic,
};

// A handle to a tween or a sequence. Copies refer to the same tween; an empty or killed handle
// ignores every call.
class Tween {
public:
    Tween() = default;

    // Not yet killed.
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    // Reached its end (a finished tween that does not kill itself stays complete).
    bool IsComplete() const;
    // Seconds of one loop, or of all loops (infinite when endless); the delay is not counted.
    float Duration(bool includeLoops = true) const;

    // Stops the tween at once and runs its kill handler. With `complete` it first jumps to its
    // end values and runs its completion callbacks (an endless tween ends its current loop).
    void Kill(bool complete = false);
    // A paused tween stands still; Play resumes it and runs its play callback. A tween inside a
    // sequence follows the sequence and ignores both.
    void Pause();
    void Play();

    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    void ApplyEase(Ease ease);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyRelative(bool relative);
    void ApplyTarget(Object* target);
    void ApplyId(std::string id);
    void ApplyAutoKill(bool autoKill);
    enum class Callback { Start, Play, Update, Complete, Kill };
    void ApplyCallback(Callback which, std::function<void()> action);

    std::shared_ptr<detail::TweenCore> core_;

    friend struct detail::TweenAccess;
};

// The settings every tween and sequence can chain; each returns the tween itself.
template <class Self>
class TweenSettings : public Tween {
public:
    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return self();
    }
    // Seconds before the tween starts playing; it reads its start value after the delay. This and
    // the loops can be set only before the tween starts or is placed in a sequence.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    // `loops` -1 repeats without end.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return self();
    }
    // The end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) {
        ApplyRelative(relative);
        return self();
    }
    // The object the tween moves: when it is destroyed the tween is killed without completing.
    Self& SetTarget(Object* target) {
        ApplyTarget(target);
        return self();
    }
    Self& SetId(std::string id) {
        ApplyId(std::move(id));
        return self();
    }
    // Whether the tween kills itself when it completes (the default).
    Self& SetAutoKill(bool autoKill) {
        ApplyAutoKill(autoKill);
        return self();
    }

    // The first time it starts playing, after its delay.
    Self& OnStart(std::function<void()> action) { return On(Callback::Start, std::move(action)); }
    // Whenever it starts or resumes playing.
    Self& OnPlay(std::function<void()> action) { return On(Callback::Play, std::move(action)); }
    // After every step that changed its values.
    Self& OnUpdate(std::function<void()> action) { return On(Callback::Update, std::move(action)); }
    Self& OnComplete(std::function<void()> action) { return On(Callback::Complete, std::move(action)); }
    // On every kill: an explicit one, a finished tween being removed, its target being destroyed.
    Self& OnKill(std::function<void()> action) { return On(Callback::Kill, std::move(action)); }

protected:
    TweenSettings() = default;
    explicit TweenSettings(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& On(Callback which, std::function<void()> action) {
        ApplyCallback(which, std::move(action));
        return self();
    }
};

// A single tween: a value, a rotation, a shake.
class Tweener final : public TweenSettings<Tweener> {
public:
    Tweener() = default;
    // Rounds float and vector values to whole numbers at every step.
    Tweener& SetSnapping(bool snapping = true);

private:
    explicit Tweener(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
    friend struct detail::TweenAccess;
};

// Tweens, waits and callbacks on one timeline. A sequence plays on its own once built and can be
// changed only until it starts; a tween placed in it is played by it alone from then on.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // Together with the item placed last: at the start of the last tween or wait, or at the
    // moment of the last callback.
    Sequence& Join(const Tween& tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float time, std::function<void()> action);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
    friend struct detail::TweenAccess;
};

namespace detail {
Tweener MakeValueTween(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
Tweener MakeValueTween(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
Tweener MakeValueTween(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration);
Tweener MakeValueTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration);
Tweener MakeValueTween(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration);
}  // namespace detail

class Tweens {
public:
    // A tween of a float, int, Vector2, Vector3 or Color from the getter's value at the start to
    // `endValue` in `duration` seconds. Int values are rounded to the nearest whole number.
    template <class Getter, class Setter>
    static Tweener To(Getter&& getter, Setter&& setter, std::decay_t<std::invoke_result_t<Getter&>> endValue,
                      float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                      "Tweens::To moves float, int, Vector2, Vector3 or Color values");
        return detail::MakeValueTween(std::function<T()>(std::forward<Getter>(getter)),
                                      std::function<void(T)>(std::forward<Setter>(setter)), endValue,
                                      duration);
    }

    // A rotation to the Euler angles `endValue` (degrees), in the given mode.
    static Tweener Rotate(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                          Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);

    // Shakes a position about its start and brings it back there: `vibrato` swings a second, each
    // up to `strength` away, the direction of each new swing turned from the opposite of the last
    // by up to `randomness` degrees (0 to 180). With `fadeOut` the swings shrink to nothing. The
    // directions are drawn when the shake starts playing.
    static Tweener Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float duration,
                         Vector2 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                         bool fadeOut = true, ShakeRandomness randomnessMode = ShakeRandomness::Full);

    // Jumps a position to `endValue` in `numJumps` hops, each rising `power` above the straight
    // line from start to end. Like any sequence it runs Linear unless eased.
    static Sequence Jump(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         Vector2 endValue, float power, int numJumps, float duration, bool snapping = false);

    static Sequence NewSequence();

    // Kills every tween whose target is `target`, also tweens playing inside sequences (the
    // sequence plays on without them). Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    // Whether a tween of `target` is playing (or waiting inside a playing sequence).
    static bool IsTweening(const Object* target);
};

}  // namespace engine
