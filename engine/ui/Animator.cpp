/*
 * Plays keyframed clips on the UI objects at and below its own. Start turns the paths of a clip's
 * tracks into bindings and shows the first pose; Update then advances the time, writes the curve
 * values through Apply and only afterwards raises the events passed. The bindings, the time and
 * the clip index describe the running clip, while generation_ changes on every Start and Stop,
 * which is how the raising of events notices that a listener did either.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---------------------------------------------------------------- curves

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // Evaluate's binary search needs time order. A stable sort keeps keys of equal time as given,
    // so between other keys such a pair makes a jump from the first one's value to the second's.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key later than the time. The returns above ensure that it exists and has a key
    // before it, and since a.time <= time < b.time the division below never sees zero.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float t = (time - a.time) / (b.time - a.time);
    // Keys (0, 0) and (2, 10) at time 0.5 give t = 0.25, eased to 0.15625, so the value is about
    // 1.56 instead of the linear 2.5.
    if (interpolation_ == Interpolation::Smooth) t = t * t * (3 - 2 * t);
    return a.value + (b.value - a.value) * t;
}

// ---------------------------------------------------------------- playing

void Animator::AddClip(AnimationClip clip) {
    // Bindings of a running clip survive this: when clips_ grows, each clip is moved with its
    // track storage, so the track pointers still hold.
    clips_.push_back(std::move(clip));
}

void Animator::Play() {
    if (clips_.empty()) {
        Log::Warning("Animator on \"" + gameObject()->name() + "\" has no clip to play");
        return;
    }
    Start(0);
}

void Animator::Play(const std::string& clipName) {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clipName) return Start(static_cast<int>(i));
    Log::Warning("Animator on \"" + gameObject()->name() + "\" has no clip \"" + clipName + "\"");
}

// Leaves the last pose showing. The new generation makes a RaiseEvents in progress give up after
// the current listener.
void Animator::Stop() {
    playing_ = -1;
    bindings_.clear();
    ++generation_;
}

bool Animator::IsPlaying(const std::string& clipName) const {
    return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == clipName;
}

namespace {
// Goes down one name per pass: "Panel/Icon" looks up Panel, then Icon. An empty path returns the
// starting object, and a child that isn't found ends the walk with null.
GameObject* FindPath(GameObject* from, const std::string& path) {
    std::size_t start = 0;
    while (from && start < path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        from = from->FindChild(path.substr(start, slash - start));
        start = slash + 1;
    }
    return from;
}

bool MovesColor(AnimatedProperty p) {
    return p >= AnimatedProperty::ColorR && p <= AnimatedProperty::ColorA;
}
}  // namespace

void Animator::Start(int clip) {
    ++generation_;
    playing_ = clip;
    time_ = 0;
    // Makes the first Update include events at time 0, which its open lower bound would otherwise
    // skip.
    fresh_ = true;
    bindings_.clear();
    const AnimationClip& c = clips_[static_cast<std::size_t>(clip)];
    for (const AnimationTrack& track : c.tracks) {
        GameObject* target = FindPath(gameObject(), track.path);
        Binding binding{&track, GetRectTransform(target), target ? target->GetComponent<Graphic>() : nullptr,
                        target ? target->GetComponent<CanvasGroup>() : nullptr, Vector3{}};
        const bool bound = track.property == AnimatedProperty::CanvasGroupAlpha ? bool(binding.group)
                           : MovesColor(track.property)                         ? bool(binding.graphic)
                                                                                : bool(binding.rect);
        if (!bound) {
            Log::Warning("Animation clip \"" + c.name + "\" finds nothing to move at \"" + track.path + "\"");
            continue;
        }
        // Must be read before Apply(0) turns the rectangle, so that axes without a track keep
        // their angles from before the clip.
        if (binding.rect) binding.baseEuler = binding.rect->localEulerAngles();
        bindings_.push_back(binding);
    }
    Apply(0);
}

namespace {
// The position of `p` in the run of properties that starts at `first` (x, y, z or r, g, b, a).
int Offset(AnimatedProperty p, AnimatedProperty first) {
    return static_cast<int>(p) - static_cast<int>(first);
}
float& Channel(Vector3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
float& Channel(Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}
}  // namespace

void Animator::Apply(float time) {
    // Rotation channels of one rectangle are gathered and written once, over the angles it had
    // when the clip started.
    std::vector<std::pair<RectTransform*, Vector3>> turns;
    for (const Binding& b : bindings_) {
        const float v = b.track->curve.Evaluate(time);
        const AnimatedProperty property = b.track->property;
        RectTransform* rect = b.rect.get();
        if (property <= AnimatedProperty::AnchoredPositionY) {
            if (!rect) continue;
            // Only one channel is replaced; the others keep whatever they hold now, as with scale
            // and color below.
            Vector3 position = rect->anchoredPosition();
            Channel(position, Offset(property, AnimatedProperty::AnchoredPositionX)) = v;
            rect->SetAnchoredPosition(position.xy());
        } else if (property <= AnimatedProperty::ScaleZ) {
            if (!rect) continue;
            Vector3 scale = rect->localScale();
            Channel(scale, Offset(property, AnimatedProperty::ScaleX)) = v;
            rect->SetLocalScale(scale);
        } else if (property <= AnimatedProperty::RotationZ) {
            if (!rect) continue;
            auto it =
                std::find_if(turns.begin(), turns.end(), [&](const auto& t) { return t.first == rect; });
            // Base angles (0, 0, 30) with a RotationX track at 10 end up as (10, 0, 30).
            if (it == turns.end()) it = turns.insert(turns.end(), {rect, b.baseEuler});
            Channel(it->second, Offset(property, AnimatedProperty::RotationX)) = v;
        } else if (property <= AnimatedProperty::ColorA) {
            Graphic* graphic = b.graphic.get();
            if (!graphic) continue;
            Color color = graphic->color();
            Channel(color, Offset(property, AnimatedProperty::ColorR)) = v;
            graphic->SetColor(color);
        } else if (auto* group = b.group.get()) {
            group->SetAlpha(v);
        }
    }
    for (auto& [rect, euler] : turns) rect->SetLocalEulerAngles(euler);
}

// Events are raised in the order the clip lists them, not sorted by time.
bool Animator::RaiseEvents(int clip, float from, float to, bool includeFrom) {
    const unsigned generation = generation_;
    // A copy, because a listener may add a clip and so reallocate clips_ during the loop.
    const auto events = clips_[static_cast<std::size_t>(clip)].events;
    for (const AnimationEvent& e : events) {
        if (e.time > to || e.time < from || (e.time == from && !includeFrom)) continue;
        onAnimationEvent.Invoke(e.function);
        if (generation_ != generation || IsDestroyed()) return false;
    }
    return true;
}

void Animator::Update() {
    if (playing_ < 0) return;
    const int clip = playing_;
    const float length = clips_[static_cast<std::size_t>(clip)].length;
    // A looping clip of zero length plays once instead, since the wrapping below would never get
    // past it.
    const bool loop = clips_[static_cast<std::size_t>(clip)].loop && length > 0;
    float from = time_, to = time_ + Time::deltaTime();
    bool includeFrom = std::exchange(fresh_, false);

    if (!loop) {
        const bool ends = to >= length;
        // Clamping shows the exact end pose and still raises events placed at the end.
        if (ends) to = length;
        time_ = to;
        Apply(to);
        if (ends) {
            // Ended before the events go out, so a listener can Play another clip without this
            // frame undoing it.
            playing_ = -1;
            bindings_.clear();
        }
        RaiseEvents(clip, from, to, includeFrom);
        return;
    }
    // Also stored before raising, as a restart from a listener resets it.
    time_ = std::fmod(to, length);
    Apply(time_);
    // A long frame may pass the end more than once; every pass raises the clip's events.
    while (to >= length) {
        // With length 1, a step from 0.9 to 2.2 raises (0.9, 1], [0, 1] and [0, 0.2]. Later passes
        // include 0 because each begins a new loop.
        if (!RaiseEvents(clip, from, length, includeFrom)) return;
        to -= length;
        from = 0;
        includeFrom = true;
    }
    RaiseEvents(clip, from, to, includeFrom);
}

}  // namespace engine
