/*
 * Plays tweens and sequences and keeps each runtime's registry of them. Once a frame the registry
 * advances its root tweens; each step passes through MoveTo and Move, which handle delay, start,
 * completion and callbacks, and then Show. A single tween turns the loop point into a progress and
 * applies it, while a sequence turns it into a time on its own timeline and moves its children
 * there. Callbacks may kill tweens in mid-step, so killed is checked again after calls that can
 * run them. Killed tweens are buried first and released in a later sweep.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::detail {

// ---------------------------------------------------------------- single tweens and sequences

double TweenCore::FullLength() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

// Place stores a tween's length in the sequence, so delay and loops must not change afterwards. A
// position above 0 catches a tween that is still waiting out its delay.
bool TweenCore::CanReshape(const char* what) const {
    if (killed) return false;
    if (started || position > 0 || nested) {
        Log::Warning(std::string("Tween: ") + what + " ignored, the tween has started or sits in a sequence");
        return false;
    }
    return true;
}

// Splits the time after the delay into a loop index and a time within it. A boundary belongs to
// the next loop unless atEnd is set: with 0.5 second loops, 3 of them, time 1.0 gives loop 2 at 0,
// or loop 1 at 0.5 with atEnd. The end of the last loop is always reported as that loop's full
// length, here loop 2 at 0.5.
TweenCore::LoopPoint TweenCore::Locate(double playTime, bool atEnd) const {
    if (duration <= 0) return {0, 0};
    playTime = std::max(playTime, 0.0);
    if (!endless()) {
        const int count = std::max(loops, 1);
        if (playTime >= duration * count - kTimeEpsilon) return {count - 1, duration};
    }
    auto loop = static_cast<long long>(std::floor(playTime / duration));
    double local = playTime - static_cast<double>(loop) * duration;
    // A time a hair short of the boundary counts as the boundary, so rounding in the division
    // cannot leave a sliver of the old loop.
    if (local >= duration - kTimeEpsilon) {
        ++loop;
        local = 0;
    }
    if (atEnd && local <= kTimeEpsilon && loop > 0) return {loop - 1, duration};
    return {loop, local};
}

double TweenCore::Progress(const LoopPoint& point) const {
    const double p = duration <= 0 || point.local >= duration ? 1.0 : point.local / duration;
    // Odd loops of a yoyo run backwards. The flip comes before the ease, so the way back retraces
    // the same curve.
    const bool back = loopType == LoopType::Yoyo && point.loop % 2 != 0;
    return back ? 1 - p : p;
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // A copy: the callback may replace itself on its own tween.
    const auto action = callback;
    // An exception from user code is logged and dropped here, so the step that ran the callback
    // can carry on.
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + ": " + e.what());
    }
}

// Returns false if the tween died on the way: its target was gone, its startup threw, or one of
// the two callbacks killed it. The caller must then stop the step.
bool TweenCore::StartPlaying() {
    if (TargetGone()) {
        Kill(false);
        return false;
    }
    // Set before Startup and the callbacks, so that they can no longer change the delay or loops.
    started = true;
    try {
        Startup();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Tween stopped at its start: ") + e.what());
        Kill(false);
        return false;
    }
    Fire(onStart, "start callback");
    if (!killed) Fire(onPlay, "play callback");
    return !killed;
}

void TweenCore::Advance(double dt) {
    if (killed) return;
    // Checked before the pause, so a paused tween is also killed when its target goes.
    if (TargetGone()) {
        Kill(false);
        return;
    }
    if (!playing) return;
    const double end = FullLength();
    double next = position + dt;
    // Lands on the exact end when within the tolerance, and never steps past it.
    if (next > end - kTimeEpsilon) next = end;
    MoveTo(next, false);
    if (killed || !complete) return;
    playing = false;
    // Only Advance kills a finished tween, and children of a sequence are moved through MoveTo
    // instead. They therefore survive their end and can be played again in the next loop.
    if (autoKill) Kill(false);
}

void TweenCore::CompleteNow() {
    if (killed || complete) return;
    double end = FullLength();
    // An endless tween has no last moment, so it goes to the end of the loop it is in. With delay
    // 1, duration 2 and position 6 it is in loop 2, which ends at 1 + 3 * 2 = 7.
    if (endless()) end = delay + static_cast<double>(Locate(position - delay, false).loop + 1) * duration;
    MoveTo(end, true);
}

void TweenCore::MoveTo(double time, bool completing) {
    // A callback run by the step may try to move the same tween again; that inner move is ignored.
    if (moving_) return;
    moving_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{moving_};
    Move(time, completing);
    if (!std::exchange(killAfterMove_, false) || killed) return;
    // Cleared by hand before the postponed kill, because Kill would otherwise postpone itself
    // again and CompleteNow could not move the tween.
    moving_ = false;
    Kill(true);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    // Completing needs a move of its own, which cannot run inside the current one. The request is
    // noted and MoveTo carries it out when the step is over.
    if (completeFirst && moving_) {
        killAfterMove_ = true;
        return;
    }
    if (completeFirst) {
        CompleteNow();
        // The completion callbacks may have killed the tween already; going on would run its kill
        // handler twice.
        if (killed) return;
    }
    // Set before any handler runs, so a kill from inside one returns at once. Children are killed
    // before this tween's own kill handler runs.
    killed = true;
    playing = false;
    KillChildren();
    Fire(onKill, "kill callback");
    TweenRegistry::Current().Bury(shared_from_this());
}

// Drops the callbacks without running them. A callback that captured a handle to its own tween
// would otherwise keep the tween alive for good.
void TweenCore::Release() {
    killed = true;
    playing = false;
    onStart = onPlay = onUpdate = onComplete = onKill = nullptr;
    target.reset();
}

bool TweenCore::RootPlaying() const {
    if (const auto up = parent.lock()) return up->RootPlaying();
    return playing && !killed;
}

void TweenCore::Move(double time, bool completing) {
    // Standing still does nothing once started. A tween not yet started goes on, since one without
    // a delay starts at time 0.
    if (killed || (started && time == position && !completing)) return;
    const bool back = time < position;
    position = time;
    if (!started) {
        // The position still advances during the delay. With a delay of 0.5, a step to 0.4 ends
        // here, and a step to 0.6 starts the tween and shows it 0.1 seconds in.
        if (time < delay - kTimeEpsilon && !completing) return;
        if (!StartPlaying()) return;
    }
    const bool finished = completing || time >= FullLength() - kTimeEpsilon;
    if (finished && !endless()) position = FullLength();
    // The start callbacks above may have destroyed the target, so it is checked again before the
    // setter is used.
    if (TargetGone()) {
        Kill(false);
        return;
    }
    Show(Locate(time - delay, finished), back);
    if (killed) return;
    // Moving back runs neither update nor completion callbacks. Clearing complete lets the tween
    // complete again on its next way forward; started stays set, so the start value is not read
    // anew.
    if (back) {
        complete = false;
        return;
    }
    Fire(onUpdate, "update callback");
    if (killed) return;
    if (!finished) {
        complete = false;
    } else if (!complete) {
        complete = true;
        Fire(onComplete, "completion callback");
    }
}

// A getter or setter that throws ends the tween with a warning, and its kill handler still runs.
void TweenerCore::Show(const LoopPoint& point, bool /*back*/) {
    try {
        Apply(Progress(point));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Tween stopped: ") + e.what());
        Kill(false);
    }
}

// ---------------------------------------------------------------- sequences

bool SequenceCore::CanChange(const char* what) const {
    if (killed) return false;
    if (started || position > 0 || nested) {
        Log::Warning(std::string("Sequence: ") + what +
                     " ignored, the sequence has started or sits in another");
        return false;
    }
    return true;
}

void SequenceCore::Place(const std::shared_ptr<TweenCore>& tween, double at) {
    if (!CanChange("placing a tween")) return;
    if (!tween || tween->killed) {
        Log::Warning("Sequence: an empty or killed tween cannot be placed");
        return;
    }
    if (tween.get() == this || tween->nested || tween->started || tween->position > 0) {
        Log::Warning("Sequence: a tween that has started or sits in a sequence cannot be placed");
        return;
    }
    if (tween->endless()) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        // An infinite length would make the sequence's own duration infinite.
        tween->loops = 1;
    }
    // From here the registry skips the tween and drops it from its roots at the next sweep. The
    // sequence owns it through the item, while the link to the parent is weak, so the two do not
    // keep each other alive.
    tween->nested = true;
    tween->parent = weak_from_this();
    at = std::max(at, 0.0);
    // The length includes the child's delay and loops: placed at 1 with delay 0.5 and duration 2,
    // it ends at 3.5.
    const double length = tween->FullLength();
    items_.push_back({tween, nullptr, at, length});
    duration = std::max(duration, at + length);
    lastPlaced = at;
}

void SequenceCore::PlaceCallback(std::function<void()> callback, double at) {
    if (!CanChange("placing a callback")) return;
    at = std::max(at, 0.0);
    items_.push_back({nullptr, std::move(callback), at, 0});
    duration = std::max(duration, at);
    lastPlaced = at;
}

void SequenceCore::PlaceInterval(double seconds) {
    if (!CanChange("placing a wait")) return;
    // A wait adds no item, only time. Its start is remembered so that a Join after it runs
    // alongside the wait.
    lastPlaced = duration;
    duration += std::max(seconds, 0.0);
}

void SequenceCore::Show(const LoopPoint& point, bool back) {
    if (back) {
        loop_ = point.loop;
    } else {
        // Each loop passed is played to its end before the next is entered, so a long frame skips
        // no child or callback. With 1 second loops, a step from 0.9 to 2.2 finishes loop 0, plays
        // all of loop 1 and goes 0.2 into loop 2.
        while (loop_ < point.loop) {
            MoveChildren(ChildTime({loop_, duration}));
            if (killed) return;
            EnterLoop(loop_ + 1);
            if (killed) return;
        }
    }
    MoveChildren(ChildTime(point));
}

double SequenceCore::ChildTime(const LoopPoint& point) const {
    if (duration <= 0) return 0;
    // Linear time is passed through untouched, so children meet their boundaries exactly.
    if (ease == Ease::Linear) {
        const bool back = loopType == LoopType::Yoyo && point.loop % 2 != 0;
        return back ? duration - point.local : point.local;
    }
    return duration * EaseValue(ease, Progress(point));
}

// A restarting loop rewinds the children and then forgets the cursor, so that items at time 0 play
// again. In a yoyo, even loops start forward in the same way, while odd ones keep the cursor and
// run back from it.
void SequenceCore::EnterLoop(long long loop) {
    loop_ = loop;
    if (loopType == LoopType::Restart) {
        MoveChildren(0);
        cursor_ = kNever;
    } else if (loop % 2 == 0) {
        cursor_ = kNever;
    }
}

void SequenceCore::MoveChildren(double to) {
    // With no cursor yet, even a move to 0 goes forward, which is what starts the items placed at
    // 0.
    if (cursor_ == kNever || to > cursor_)
        Forward(to);
    else if (to < cursor_)
        RenderBack(to);
    cursor_ = to;
}

// Collects what happens between the cursor and the new time, sorts it and plays it in order, so
// the result does not depend on how long the frame was.
void SequenceCore::Forward(double to) {
    enum class Kind { Start, End, Instant, Callback };
    struct Event {
        double time;
        int rank;  // ends come before anything else at the same moment
        std::size_t index;
        Kind kind;
    };
    const double from = cursor_;
    // Open at the start and closed at the end, so an event on the border of two steps runs in the
    // first of them only.
    const auto inRange = [&](double t) { return t > from + kTimeEpsilon && t <= to + kTimeEpsilon; };

    std::vector<Event> events;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!item.tween) {
            if (inRange(item.at)) events.push_back({item.at, 1, i, Kind::Callback});
            continue;
        }
        const double playStart = item.at + item.tween->delay;
        const double end = item.at + item.length;
        // A child with no playing time gets a single event that starts and completes it, instead
        // of a start and an end at the same moment.
        if (end - playStart <= kTimeEpsilon) {
            if (inRange(playStart)) events.push_back({playStart, 1, i, Kind::Instant});
            continue;
        }
        if (inRange(playStart)) events.push_back({playStart, 1, i, Kind::Start});
        if (inRange(end)) events.push_back({end, 0, i, Kind::End});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // When one tween ends at 1 second and another of the same value starts there, the first
        // reaches its end before the second reads its start value.
        if (a.time != b.time) return a.time < b.time;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.index < b.index;
    });

    for (const Event& event : events) {
        // Brings the running children to the event's moment first, so a callback or a starting
        // tween sees the values as they are at that time.
        SyncRunning(event.time);
        if (killed) return;
        const Item item = items_[event.index];
        switch (event.kind) {
            case Kind::Start:
                item.tween->MoveTo(event.time - item.at, false);
                break;
            case Kind::End:
            case Kind::Instant:
                item.tween->MoveTo(item.length, true);
                break;
            case Kind::Callback:
                Fire(item.callback, "sequence callback");
                break;
        }
        if (killed) return;
    }
    SyncRunning(to);
}

void SequenceCore::SyncRunning(double time) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto tween = items_[i].tween;
        const double at = items_[i].at;
        // Skips children not yet reached and those at or past their end; the end events in Forward
        // complete the latter.
        if (!tween || at >= time || time >= at + items_[i].length - kTimeEpsilon) continue;
        tween->MoveTo(time - at, false);
        if (killed) return;
    }
}

void SequenceCore::RenderBack(double to) {
    // Latest first, so that where two tweens share a value the earlier one has the last word.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const auto tween = items_[i].tween;
        if (!tween) continue;
        // Children placed after the new time are clamped to 0 and so show their start values. The
        // check below leaves alone those that are already there. Sequence callbacks do not run on
        // the way back.
        const double local = std::clamp(to - items_[i].at, 0.0, items_[i].length);
        if (local < tween->position) tween->MoveTo(local, false);
        if (killed) return;
    }
}

void SequenceCore::KillChildren() {
    for (const Item& item : items_)
        if (item.tween) item.tween->Kill(false);
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The list is taken out before it is walked, because releasing destroys callbacks, and what
    // they captured may lead back to this sequence.
    auto items = std::move(items_);
    items_.clear();
    for (Item& item : items)
        if (item.tween) item.tween->Release();
}

void SequenceCore::ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const {
    for (const Item& item : items_)
        if (item.tween) visit(item.tween);
}

// ---------------------------------------------------------------- the runtime's tweens

namespace {

PerRuntime<std::unique_ptr<TweenRegistry>>& Registries() {
    static PerRuntime<std::unique_ptr<TweenRegistry>> registries;
    return registries;
}

// Advances the tweens after the components' Update, the tasks and the step sequences.
class TweenModule final : public Module {
public:
    void Update() override { TweenRegistry::Current().Update(); }
    void Shutdown() override { TweenRegistry::Current().Clear(); }
};

}  // namespace

TweenRegistry& TweenRegistry::Current() {
    auto& registry = Registries().Get();
    if (!registry) registry = std::make_unique<TweenRegistry>();
    return *registry;
}

// Starts from the current time, so the first step does not include the time before the registry
// existed.
TweenRegistry::TweenRegistry() : lastTime_(Time::timeAsDouble()) {}

TweenRegistry::~TweenRegistry() {
    Clear();
}

void TweenRegistry::Add(const std::shared_ptr<TweenCore>& tween) {
    auto& runtime = Runtime::Current();
    tween->createdFrame = runtime.frameCount();
    roots_.push_back(tween);
    if (moduleRequested_) return;
    moduleRequested_ = true;
    // Added between steps of the frame, never while the runtime walks its modules.
    runtime.Post([] {
        auto& current = Runtime::Current();
        if (!current.GetModule<TweenModule>()) current.AddModule<TweenModule>();
    });
}

void TweenRegistry::Bury(std::shared_ptr<TweenCore> tween) {
    buried_.push_back(std::move(tween));
}

void TweenRegistry::Update() {
    // The frame's step of scaled game time, taken from the clock itself: the float frame time
    // would drift by a few nanoseconds a frame and miss exact boundaries.
    const double now = Time::timeAsDouble();
    const double dt = now - lastTime_;
    lastTime_ = now;
    const int frame = Time::frameCount();
    Sweep();
    // Tweens made while this runs wait for the next frame.
    const std::size_t count = roots_.size();
    // An index and a copied pointer are used because callbacks may add tweens, which can
    // reallocate the list during the loop.
    for (std::size_t i = 0; i < count; ++i) {
        const auto tween = roots_[i];
        if (tween->killed || tween->nested || tween->createdFrame >= frame) continue;
        tween->Advance(dt);
    }
    Sweep();
}

void TweenRegistry::Sweep() {
    // Nested tweens leave the list without being released, since their sequence now plays and owns
    // them.
    std::erase_if(roots_, [](const auto& tween) { return tween->killed || tween->nested; });
    // Releasing can run destructors that kill further tweens. Those land in the emptied buried_
    // and wait for the next sweep.
    auto buried = std::move(buried_);
    buried_.clear();
    for (auto& tween : buried) tween->Release();
}

// Releases everything without running kill handlers, unlike KillAll.
void TweenRegistry::Clear() {
    auto roots = std::move(roots_);
    roots_.clear();
    for (auto& tween : roots) tween->Release();
    Sweep();
}

// Visits a sequence before its children and skips everything below a killed one. It walks a copy
// of the roots, and passes over nested ones there because their sequence leads to them.
void TweenRegistry::ForEach(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const {
    std::function<void(const std::shared_ptr<TweenCore>&)> walk =
        [&](const std::shared_ptr<TweenCore>& tween) {
            if (tween->killed) return;
            visit(tween);
            tween->ForEachChild(walk);
        };
    const auto roots = roots_;
    for (const auto& tween : roots)
        if (!tween->nested) walk(tween);
}

// Collects the matches before killing any, since kill handlers may change the lists being walked.
int TweenRegistry::KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete) {
    std::vector<std::shared_ptr<TweenCore>> found;
    ForEach([&](const std::shared_ptr<TweenCore>& tween) {
        if (match(*tween)) found.push_back(tween);
    });
    int count = 0;
    for (const auto& tween : found) {
        // Killing a sequence also kills its children, which then are not counted: a sequence of
        // two tweens counts as 1 when all three match.
        if (tween->killed) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

}  // namespace engine::detail
