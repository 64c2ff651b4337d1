/*
 * Implements the handles that user code holds and the tween cores that move plain values and
 * rotations. A factory builds a core, clamps a negative duration to zero and passes it to
 * detail::Launch, which returns the handle. Handle methods only edit or query the shared core, so
 * copies of a handle act on the same tween. The playback code calls Startup once, when the tween
 * begins playing, and then Apply with a progress from 0 to 1. Kills and queries by target or id go
 * through the current TweenRegistry.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

using detail::TweenCore;
using detail::TweenerCore;
using detail::TweenRegistry;

// --- the arithmetic of each value type ---

float Mix(float a, float b, double e) {
    // Computed in double and narrowed once at the end. The factor is not clamped, so an ease that
    // leaves 0..1 carries the value past its ends.
    return static_cast<float>(a + (static_cast<double>(b) - a) * e);
}
int Mix(int a, int b, double e) {
    // Rounds to the nearest whole number, halves away from zero: 0 to 5 at 0.5 gives 2.5, shown as
    // 3.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * e));
}
Vector2 Mix(Vector2 a, Vector2 b, double e) {
    return {Mix(a.x, b.x, e), Mix(a.y, b.y, e)};
}
Vector3 Mix(Vector3 a, Vector3 b, double e) {
    return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}
Color Mix(Color a, Color b, double e) {
    return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

template <class T>
T Add(T a, T b) {
    return a + b;
}
// A non-template overload, so it is chosen over the template for colours and adds them channel by
// channel, alpha included, without clamping.
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

float Snap(float v) {
    return std::round(v);
}
// Ints are already whole and colours (below) would be ruined by rounding, so both pass through;
// the overloads exist so that ValueTweenCore compiles for each value type.
int Snap(int v) {
    return v;
}
Vector2 Snap(Vector2 v) {
    return {Snap(v.x), Snap(v.y)};
}
Vector3 Snap(Vector3 v) {
    return {Snap(v.x), Snap(v.y), Snap(v.z)};
}
Color Snap(Color v) {
    return v;
}

// Moves one value from what the getter returns at startup to a fixed end. given_ keeps the
// caller's number, while start_ and end_ are valid only after Startup.
template <class T>
class ValueTweenCore final : public detail::AccessorTweenCore<T> {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end)
        : detail::AccessorTweenCore<T>(std::move(getter), std::move(setter)), given_(end) {}

private:
    void Startup() override {
        start_ = this->Get();
        // Relative is read here and nowhere later, so changing it on a running tween has no
        // effect. With start 3 and given 2, the end is 5 when relative and 2 otherwise.
        end_ = this->relative ? Add(start_, given_) : given_;
    }
    void Apply(double p) override {
        // The ends bypass the ease and the arithmetic, so the tween lands exactly on its start or
        // end value. Snapping still applies there: an end of 2.6 is set as 3.
        T value = p <= 0 ? start_ : p >= 1 ? end_ : Mix(start_, end_, EaseValue(this->ease, p));
        this->Set(this->snapping ? Snap(value) : value);
    }

    T given_;
    T start_{};
    T end_{};
};

template <class T>
Tweener LaunchValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<ValueTweenCore<T>>(std::move(getter), std::move(setter), end);
    // A zero duration is allowed; such a tween shows its end value as soon as it plays.
    core->duration = std::max(duration, 0.0f);
    return detail::Launch<Tweener>(std::move(core));
}

// The shortest way between two rotations.
Quaternion Slerp(Quaternion a, Quaternion b, double t) {
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                 static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w;
    // A quaternion and its negation are the same rotation. Flipping one when the dot product is
    // negative picks the shorter of the two arcs.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    double wa = 1 - t, wb = t;
    // Nearly the same rotation: a straight blend is exact enough and avoids dividing by ~0.
    if (dot < 0.9995) {
        // The min keeps rounding errors from handing acos a value above 1, which would give NaN.
        const double theta = std::acos(std::min(dot, 1.0));
        wa = std::sin((1 - t) * theta) / std::sin(theta);
        wb = std::sin(t * theta) / std::sin(theta);
    }
    const auto blend = [&](float x, float y) { return static_cast<float>(wa * x + wb * y); };
    return Quaternion(blend(a.x, b.x), blend(a.y, b.y), blend(a.z, b.z), blend(a.w, b.w)).Normalized();
}

// Turns a rotation in one of three ways. Fast blends quaternions, FastBeyond360 blends Euler
// angles, and LocalAxisAdd applies a growing part of the given turn on top of the start rotation.
class RotationTweenCore final : public detail::AccessorTweenCore<Quaternion> {
public:
    RotationTweenCore(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 end,
                      RotateMode mode)
        : AccessorTweenCore(std::move(getter), std::move(setter)), given_(end), mode_(mode) {}

private:
    void Startup() override {
        start_ = Get();
        startEuler_ = start_.eulerAngles();
        // The given angles are already an offset in this mode, so relative plays no part and the
        // Euler fields stay unused.
        if (mode_ == RotateMode::LocalAxisAdd) {
            end_ = start_ * Quaternion::Euler(given_);
            return;
        }
        endEuler_ = relative ? startEuler_ + given_ : given_;
        end_ = Quaternion::Euler(endEuler_);
    }
    void Apply(double p) override {
        // Both ends are set from the stored quaternions in every mode, free of blending error.
        if (p <= 0 || p >= 1) {
            Set(p <= 0 ? start_ : end_);
            return;
        }
        const double e = EaseValue(ease, p);
        switch (mode_) {
            case RotateMode::Fast:
                Set(Slerp(start_, end_, e));
                break;
            case RotateMode::FastBeyond360:
                // Blending the angles keeps full turns: from 0 to 720 a factor of 0.25 gives 180
                // degrees. Fast would see the same rotation at both ends and not move.
                Set(Quaternion::Euler(Mix(startEuler_, endEuler_, e)));
                break;
            case RotateMode::LocalAxisAdd:
                Set(start_ * Quaternion::Euler(given_ * static_cast<float>(e)));
                break;
        }
    }

    Vector3 given_;
    RotateMode mode_;
    Quaternion start_, end_;
    Vector3 startEuler_, endEuler_;
};

// An unchecked cast, valid only when the core really is a SequenceCore. Only the methods of
// Sequence use it, on their own core.
detail::SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}

}  // namespace

// ---------------------------------------------------------------- handles

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
    return IsActive() && !core_->complete && core_->RootPlaying();
}

// Does not ask whether the tween was killed, so one that finished and then removed itself still
// reports complete.
bool Tween::IsComplete() const {
    return core_ && core_->complete;
}

// FullLength includes the delay, so it is taken off again: 0.5 seconds, 3 loops and a delay of 1
// give 2.5 - 1 = 1.5. An empty handle returns 0.
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration);
    return static_cast<float>(core_->endless() ? core_->FullLength() : core_->FullLength() - core_->delay);
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

// A tween inside a sequence follows the sequence, so it cannot be paused on its own.
void Tween::Pause() {
    if (IsActive() && !core_->nested) core_->playing = false;
}

void Tween::Play() {
    if (!IsActive() || core_->nested || core_->playing || core_->complete) return;
    core_->playing = true;
    // Before the first start nothing is fired here, because StartPlaying runs the play callback
    // itself once the delay has passed.
    if (core_->started) TweenCore::Fire(core_->onPlay, "play callback");
}

// The ease is read at every step, so a change on a running tween shows at its next step and may
// make the value jump.
void Tween::ApplyEase(Ease ease) {
    if (IsActive()) core_->ease = ease;
}

void Tween::ApplyDelay(float seconds) {
    if (core_ && core_->CanReshape("a delay")) core_->delay = std::max(seconds, 0.0f);
}

void Tween::ApplyLoops(int loops, LoopType type) {
    if (!core_ || !core_->CanReshape("a loop count")) return;
    // Zero becomes one loop and anything below -1 becomes -1, the endless count.
    core_->loops = loops == 0 ? 1 : std::max(loops, -1);
    core_->loopType = type;
}

void Tween::ApplyRelative(bool relative) {
    if (IsActive()) core_->relative = relative;
}

void Tween::ApplyTarget(Object* target) {
    if (!IsActive()) return;
    core_->target = Handle<Object>(target);
    // Kept beside the handle so that a tween that never had a target is not taken for one whose
    // target is gone. A null target clears both.
    core_->hasTarget = target != nullptr;
}

void Tween::ApplyId(std::string id) {
    if (IsActive()) core_->id = std::move(id);
}

void Tween::ApplyAutoKill(bool autoKill) {
    if (IsActive()) core_->autoKill = autoKill;
}

// Each slot holds one action: setting it again replaces the earlier one, and an empty function
// removes it.
void Tween::ApplyCallback(Callback which, std::function<void()> action) {
    if (!IsActive()) return;
    switch (which) {
        case Callback::Start:
            core_->onStart = std::move(action);
            break;
        case Callback::Play:
            core_->onPlay = std::move(action);
            break;
        case Callback::Update:
            core_->onUpdate = std::move(action);
            break;
        case Callback::Complete:
            core_->onComplete = std::move(action);
            break;
        case Callback::Kill:
            core_->onKill = std::move(action);
            break;
    }
}

Tweener& Tweener::SetSnapping(bool snapping) {
    if (IsActive()) core_->snapping = snapping;
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    // The sequence's duration is the end of its furthest item, so appending goes after everything,
    // not just after the item placed last.
    if (IsActive()) AsSequence(core_)->Place(detail::TweenAccess::Shared(tween), core_->duration);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (IsActive())
        AsSequence(core_)->Place(detail::TweenAccess::Shared(tween), AsSequence(core_)->lastPlaced);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    // Place raises a negative time to 0. The inserted time also becomes the one that a following
    // Join uses.
    if (IsActive()) AsSequence(core_)->Place(detail::TweenAccess::Shared(tween), time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsActive()) AsSequence(core_)->PlaceInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (IsActive()) AsSequence(core_)->PlaceCallback(std::move(action), core_->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action) {
    // A time beyond the current end lengthens the sequence to that moment.
    if (IsActive()) AsSequence(core_)->PlaceCallback(std::move(action), time);
    return *this;
}

// ---------------------------------------------------------------- making tweens

namespace detail {

Tweener MakeValueTween(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return LaunchValue(std::move(getter), std::move(setter), end, duration);
}
Tweener MakeValueTween(std::function<int()> getter, std::function<void(int)> setter, int end,
                       float duration) {
    return LaunchValue(std::move(getter), std::move(setter), end, duration);
}
Tweener MakeValueTween(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration) {
    return LaunchValue(std::move(getter), std::move(setter), end, duration);
}
Tweener MakeValueTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return LaunchValue(std::move(getter), std::move(setter), end, duration);
}
Tweener MakeValueTween(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    return LaunchValue(std::move(getter), std::move(setter), end, duration);
}

}  // namespace detail

Tweener Tweens::Rotate(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                       Vector3 endValue, float duration, RotateMode mode) {
    auto core = std::make_shared<RotationTweenCore>(std::move(getter), std::move(setter), endValue, mode);
    core->duration = std::max(duration, 0.0f);
    return detail::Launch<Tweener>(std::move(core));
}

Sequence Tweens::NewSequence() {
    return detail::Launch<Sequence>(std::make_shared<detail::SequenceCore>());
}

int Tweens::Kill(const Object* target, bool complete) {
    // Null matches nothing, so tweens without a target are never killed through it.
    if (!target) return 0;
    return TweenRegistry::Current().KillMatching(
        [target](const TweenCore& tween) { return tween.hasTarget && tween.target.get() == target; },
        complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    return TweenRegistry::Current().KillMatching([id](const TweenCore& tween) { return tween.id == id; },
                                                 complete);
}

int Tweens::KillAll(bool complete) {
    return TweenRegistry::Current().KillMatching([](const TweenCore&) { return true; }, complete);
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    bool found = false;
    TweenRegistry::Current().ForEach([&](const std::shared_ptr<TweenCore>& tween) {
        // A child of a paused sequence does not count, since RootPlaying asks the outermost
        // sequence. A tween still in its delay does.
        if (tween->hasTarget && tween->target.get() == target && !tween->complete && tween->RootPlaying())
            found = true;
    });
    return found;
}

}  // namespace engine
