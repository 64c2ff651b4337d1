/*
 * Handles a component's enabled state, its end of life, its step sequences and its delayed calls.
 * Sequences and calls run code that may start, stop or cancel others, so cancelling marks an entry
 * and the lists are tidied once the walk over them is done. A std::exception from a sequence or a
 * call is logged here and ends neither the walk nor the frame.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the checks below, so a component switched before it is awake keeps the choice
    // even though nothing is delivered yet.
    enabled_ = enabled;
    if (!awoken_ || IsDestroyed() || gameObject_->underConstruction()) return;
    if (!enabled)
        Runtime::Current().Deliver(this, false);
    else if (gameObject_->activeInHierarchy())
        Runtime::Current().Deliver(this, true);
}

void Component::DestroyNow() {
    auto& runtime = Runtime::Current();
    // The disable call comes before OnDestroy, and only if an enable was delivered before it.
    if (enableDelivered_) runtime.Deliver(this, false);
    Retire(runtime);
    auto& components = gameObject_->components_;
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == this; });
    if (it == components.end()) return;
    // The pointer is moved out to the runtime before its slot is erased, because an erased slot
    // that still owned this component would delete it inside its own method.
    runtime.Bury(std::move(*it));
    components.erase(it);
}

void Component::Retire(Runtime& runtime) {
    // A component that never woke gets no OnDestroy. The lists are cleared afterwards, so whatever
    // OnDestroy starts or invokes is dropped too.
    if (awoken_) runtime.Guarded(this, "OnDestroy", [this] { OnDestroy(); });
    routines_.clear();
    invokes_.clear();
    MarkDestroyed();
}

// ---------------------------------------------------------------- step sequences

namespace {
void LogRoutineFailure(const Component* owner, const std::exception& e) {
    Log::Error(TypeName(typeid(*owner)) + " step sequence: " + e.what());
}
}  // namespace

RoutineId Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyed()) {
        Log::Error("A step sequence cannot start on the inactive object \"" + (gameObject_ ? gameObject_->name() : "") +
                   "\"");
        return 0;
    }
    // Each sequence has its own allocation, so `raw` stays valid when its first steps start
    // another sequence and the list grows. Ids begin at 1, which leaves 0 to mean that nothing is
    // running.
    auto running = std::make_unique<RunningRoutine>(RunningRoutine{++lastRoutineId_, std::move(routine)});
    RunningRoutine* raw = running.get();
    routines_.push_back(std::move(running));
    // The first steps run at once, up to the first wait.
    ++tickingRoutines_;
    try {
        // Tick returns true when the sequence has finished.
        if (raw->routine.Tick()) raw->cancelled = true;
    } catch (const std::exception& e) {
        LogRoutineFailure(this, e);
        raw->cancelled = true;
    }
    --tickingRoutines_;
    // Read before the erase below, which may free what `raw` points to.
    const RoutineId id = raw->id;
    const bool finished = raw->cancelled;
    if (tickingRoutines_ == 0) std::erase_if(routines_, [](const auto& r) { return r->cancelled; });
    return finished ? 0 : id;
}

void Component::TickRoutines() {
    ++tickingRoutines_;
    // The size is read again on each turn, so a sequence started during the walk is ticked in this
    // walk as well, after the first steps it ran at its start.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine* r = routines_[i].get();
        if (r->cancelled) continue;
        try {
            if (r->routine.Tick()) r->cancelled = true;
        } catch (const std::exception& e) {
            LogRoutineFailure(this, e);
            r->cancelled = true;
        }
    }
    --tickingRoutines_;
    // Only the outermost walk erases; an inner one would free a sequence that is still running.
    if (tickingRoutines_ == 0) std::erase_if(routines_, [](const auto& r) { return r->cancelled; });
}

void Component::StopCoroutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->cancelled = true;
    // A sequence that is running right now is freed once it has stopped at its next wait.
    if (tickingRoutines_ == 0) std::erase_if(routines_, [](const auto& r) { return r->cancelled; });
}

void Component::StopAllCoroutines() {
    for (auto& r : routines_) r->cancelled = true;
    if (tickingRoutines_ == 0) routines_.clear();
}

bool Component::IsRunning(RoutineId id) const {
    return id != 0 && std::any_of(routines_.begin(), routines_.end(),
                                  [id](const auto& r) { return r->id == id && !r->cancelled; });
}

// ---------------------------------------------------------------- invocations

void Component::Invoke(const std::string& name, std::function<void()> action, float delay) {
    // The frame is noted so that TickInvokes waits for a later one, even with a delay of 0.
    invokes_.push_back(PendingInvoke{name, std::move(action), Time::timeAsDouble() + delay, 0, Time::frameCount()});
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> action, float delay,
                                float repeatRate) {
    // A repeat rate of 0 or less runs the action once, like Invoke.
    invokes_.push_back(
        PendingInvoke{name, std::move(action), Time::timeAsDouble() + delay, repeatRate, Time::frameCount()});
}

void Component::CancelInvoke(const std::string& name) {
    // Only marked, since an action may cancel while TickInvokes is walking the list; TickInvokes
    // removes the entry.
    for (auto& invoke : invokes_)
        if (invoke.name == name) invoke.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& invoke : invokes_) invoke.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& invoke) { return invoke.name == name && !invoke.cancelled; });
}

void Component::TickInvokes(double now) {
    const int frame = Time::frameCount();
    // The count is fixed here, so invocations added by an action wait for a later call.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || frame <= invokes_[i].postedFrame || now < invokes_[i].nextTime) continue;
        // Copy the action: it may add invocations, which moves the list.
        auto action = invokes_[i].action;
        // Settled before the action runs, so the action can cancel its own repeat. The next time
        // counts from the planned one, not from now: due at 1.0 with a rate of 0.5 and run at 1.2,
        // it is due again at 1.5. One call runs each entry at most once.
        if (invokes_[i].repeatRate > 0)
            invokes_[i].nextTime += invokes_[i].repeatRate;
        else
            invokes_[i].cancelled = true;
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(TypeName(typeid(*this)) + " invocation: " + e.what());
        }
        // Retire empties the list, so the count would no longer hold for a component destroyed by
        // its own action.
        if (IsDestroyed()) return;
    }
    std::erase_if(invokes_, [](const PendingInvoke& invoke) { return invoke.cancelled; });
}

}  // namespace engine
