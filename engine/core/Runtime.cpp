/*
 * Drives a whole game from one Step call per frame: components are started, updated and
 * late-updated, with modules, tasks and routines taking fixed turns between them. Work that
 * arrives mid-frame goes into queues such as startQueue_, posted_, timers_ and destroyQueue_,
 * which a later stage or frame empties. Destruction and scene changes wait for EndOfFrame, so
 * objects destroyed through the queue stay in memory while the frame walks over them. components_
 * and several queues hold raw pointers, and FreeDestroyed must remove those before it releases the
 * objects.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Runtime* current = nullptr;
// Stays 0 until the first runtime makes it 1, so a PerRuntime value, which also starts at 0,
// resets on its first use inside a runtime.
std::uint64_t generation = 0;

struct BeforeFirstScene {
    std::vector<std::function<void()>> actions;
    bool ran = false;
};
// A function-local static is built on first use, so actions can be added during static
// initialisation, whatever order the source files initialise in.
BeforeFirstScene& BeforeFirstSceneActions() {
    static BeforeFirstScene actions;
    return actions;
}

// Work handed to the main thread must not stop the frame when it fails.
template <class Fn>
void Contained(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    }
}

// The error must not be null, since rethrowing a null exception_ptr is undefined; rethrowing is
// the only standard way to read the message.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // Throwing here leaves current and the generation as they were, because the destructor does
    // not run for an object whose constructor threw.
    if (current) throw std::logic_error("Only one engine runtime may exist at a time");
    current = this;
    ++generation;
    Random::InitState(options_.seed);
}

// The order matters. Modules shut down while objects still exist, and queued closures go before
// the coroutine frames whose handles they may hold. current stays set until the end, because
// UnregisterTaskFrame needs it to take a destroyed frame out of taskFrames_, which is what lets
// the loop below finish.
Runtime::~Runtime() {
    ForEachModule(&Module::Shutdown);
    DestroyAll();
    posted_.clear();
    timers_.clear();
    polls_.clear();
    // Tasks still waiting for something that will never come are freed here.
    while (!taskFrames_.empty()) std::coroutine_handle<>::from_address(*taskFrames_.begin()).destroy();
    modules_.clear();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("No engine runtime exists");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

std::uint64_t Runtime::Generation() { return generation; }

// ---------------------------------------------------------------- frames

void Runtime::Step(double dt) {
    // While this is set, LoadScene only records its request; it stays set through EndOfFrame, so a
    // load requested while a scene is being built waits for the end of the next frame.
    inFrame_ = true;
    ++frameCount_;
    // Read once, so a pause that begins during the frame stops game time from the next one. A
    // paused frame with dt 0.02 adds 0.02 to real time and 0 to game time, and components still
    // get Update, with a deltaTime of 0.
    const double gameStep = paused() ? 0 : dt;
    deltaTime_ = static_cast<float>(gameStep);
    unscaledDeltaTime_ = static_cast<float>(dt);
    gameTime_ += gameStep;
    realTime_ += dt;

    // What earlier frames made is set up before this frame's input reaches it; what the input
    // makes starts before its first Update.
    RunStarts();
    ForEachModule(&Module::PreUpdate);
    RunStarts();
    RunUpdates(false);
    RunTasks();
    RunRoutinesAndInvokes();
    ForEachModule(&Module::Update);
    RunUpdates(true);
    ForEachModule(&Module::LateUpdate);
    EndOfFrame();
    inFrame_ = false;
}

void Runtime::AdvanceRealTime(double dt) { realTime_ += dt; }

// By index: a module may be added while the modules take their turn (a click handler that first
// touches the preferences); it takes its turns from the next walk on.
void Runtime::ForEachModule(void (Module::*step)()) {
    const std::size_t count = modules_.size();
    for (std::size_t i = 0; i < count; ++i) (modules_[i].get()->*step)();
}

void Runtime::RunStarts() {
    // Taking the queue first means components enabled by a Start land in the fresh startQueue_ and
    // start at the next RunStarts.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        // Cleared even when the component is skipped below, so one disabled before its Start is
        // queued again by Deliver when it is next enabled.
        c->queuedForStart_ = false;
        if (c->IsDestroyed() || c->started_ || !c->enableDelivered_) continue;
        c->started_ = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
}

void Runtime::RunUpdates(bool late) {
    // Indexing up to a fixed count survives components_ growing during an Update. Nothing shrinks
    // it here, since entries leave only in FreeDestroyed.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->enableDelivered_ || !c->started_ || c->IsDestroyed()) continue;
        if (late)
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        else
            Guarded(c, "Update", [c] { c->Update(); });
    }
}

void Runtime::RunTasks() {
    // An action that posts another puts it in the emptied posted_, so it runs next frame and
    // cannot keep this loop going forever.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& action : posted) Contained("Main-thread action", action);

    // Due actions run only after erase_if is done, because an action may call PostDelayed and grow
    // timers_ during the walk. They run in posting order, not by due time.
    std::vector<std::function<void()>> due;
    std::erase_if(timers_, [&](Timer& timer) {
        const double now = timer.clock == Clock::Game ? gameTime_ : realTime_;
        // A timer never fires in the frame that set it. One set for 0 seconds in frame 7 is
        // refused in frame 7 and fires in frame 8, even if game time is paused, since now equals
        // due.
        if (frameCount_ <= timer.postedFrame || now < timer.due) return false;
        due.push_back(std::move(timer.action));
        return true;
    });
    for (auto& action : due) Contained("Delayed action", action);

    auto polls = std::move(polls_);
    polls_.clear();
    std::vector<std::function<bool()>> waiting;
    for (auto& poll : polls) {
        // A failing poll is dropped: it would fail again every frame.
        bool finished = true;
        // When the poll throws, the assignment never happens and finished keeps its true.
        Contained("Poll", [&] { finished = poll(); });
        if (!finished) waiting.push_back(std::move(poll));
    }
    // Polls added while polling come after the ones still waiting.
    waiting.insert(waiting.end(), std::make_move_iterator(polls_.begin()), std::make_move_iterator(polls_.end()));
    polls_ = std::move(waiting);
}

void Runtime::RunRoutinesAndInvokes() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Only destruction is tested, so a disabled component's routines keep running;
        // DeactivateTree is what stops them.
        if (c->IsDestroyed()) continue;
        if (!c->routines_.empty()) c->TickRoutines();
        if (!c->invokes_.empty()) c->TickInvokes(gameTime_);
    }
}

void Runtime::EndOfFrame() {
    // Repeats because DestroyNow can run game code that schedules more objects. An object queued
    // twice, or already destroyed with its parent, is skipped.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* object : queue)
            if (!object->IsDestroyed()) object->DestroyNow();
    }
    FreeDestroyed();
    // The request is reset before loading, so a LoadScene made during the load is kept rather than
    // overwritten.
    if (pendingScene_ >= 0) DoLoadScene(std::exchange(pendingScene_, -1));
}

void Runtime::FreeDestroyed() {
    // Whatever is destroyed goes through the graveyard, so an empty one means nothing to drop.
    if (graveyard_.empty()) return;
    // The test reads through the raw pointers, so these lists must be cleaned before graveyard_
    // lets go of the objects.
    const auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
    std::erase_if(components_, destroyed);
    std::erase_if(startQueue_, destroyed);
    std::erase_if(wakeQueue_, destroyed);
    graveyard_.clear();
}

void Runtime::DestroyAll() {
    // Works on a copy because destruction changes roots_, and repeats in case a destruction
    // callback made new roots.
    while (!roots_.empty()) {
        auto roots = roots_;
        for (auto& root : roots)
            if (!root->IsDestroyed()) root->DestroyNow();
        FreeDestroyed();
    }
    // Whatever is still queued may already be freed, so the pointers are dropped without being
    // read.
    destroyQueue_.clear();
}

// ---------------------------------------------------------------- application notifications

namespace {
// Tests only for destroyed components and inactive objects. The callers check awoken_ themselves,
// and disabled components are included.
template <class Fn>
void ForEachAwake(const std::vector<Component*>& components, Fn&& fn) {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->IsDestroyed() || !c->gameObject()->activeInHierarchy()) continue;
        fn(c);
    }
}
}  // namespace

void Runtime::SendApplicationFocus(bool hasFocus) {
    ForEachAwake(components_, [&](Component* c) {
        if (c->awoken_) Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    });
}

void Runtime::SendApplicationPause(bool paused) {
    const bool wasPaused = this->paused();
    platformPaused_ = paused;
    DeliverPause(wasPaused);
}

void Runtime::SetCovered(bool covered) {
    const bool wasPaused = paused();
    covered_ = covered;
    DeliverPause(wasPaused);
}

// Compares the combined state. If an ad covers a game that is already minimised, paused() is true
// before and after, so nothing is sent; the resume goes out when the second of the two causes
// ends.
void Runtime::DeliverPause(bool wasPaused) {
    const bool nowPaused = paused();
    if (nowPaused == wasPaused) return;
    ForEachAwake(components_, [&](Component* c) {
        if (c->awoken_) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(nowPaused); });
    });
    for (const auto& module : modules_) module->OnApplicationPause(nowPaused);
}

void Runtime::SendApplicationQuit() {
    ForEachAwake(components_, [&](Component* c) {
        if (c->awoken_) Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    });
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    scenes_[buildIndex] = SceneEntry{std::move(name), std::move(build)};
}

void Runtime::LoadScene(int buildIndex) {
    // Checked at the call, so an unknown index fails before anything of the current scene is
    // destroyed.
    if (!scenes_.count(buildIndex))
        throw std::out_of_range("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    // Several requests in one frame leave just the last one.
    if (inFrame_)
        pendingScene_ = buildIndex;
    else
        DoLoadScene(buildIndex);
}

const std::string& Runtime::activeSceneName() const {
    static const std::string none;
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? none : it->second.name;
}

// Needs no runtime. Actions added after the first scene load has run them are not called.
void Runtime::AddBeforeFirstSceneLoad(std::function<void()> action) {
    BeforeFirstSceneActions().actions.push_back(std::move(action));
}

// Roots marked kept_ survive. The old scene is freed before the new one is built, so a builder's
// searches find only kept objects and new ones.
void Runtime::DoLoadScene(int buildIndex) {
    auto roots = roots_;
    for (auto& root : roots)
        if (!root->kept_ && !root->IsDestroyed()) root->DestroyNow();
    FreeDestroyed();

    auto& before = BeforeFirstSceneActions();
    if (!before.ran) {
        // Set before the actions run, so an action that loads a scene itself does not run the list
        // again.
        before.ran = true;
        for (auto& action : before.actions) action();
    }
    activeScene_ = buildIndex;
    BeginConstruction();
    try {
        scenes_.at(buildIndex).build();
    } catch (const std::exception& e) {
        Log::Error("Building scene " + std::to_string(buildIndex) + " failed: " + e.what());
    }
    // Reached after a failed build too, which keeps the depth balanced; whatever was built before
    // the failure wakes.
    EndConstruction();
}

// ---------------------------------------------------------------- construction and lifecycle

void Runtime::BeginConstruction() { ++constructionDepth_; }

void Runtime::EndConstruction() {
    if (constructionDepth_ == 0) throw std::logic_error("EndConstruction without BeginConstruction");
    // With nested constructions the depth goes from 2 to 1 and returns here; only the step from 1
    // to 0 wakes anything.
    if (--constructionDepth_ > 0) return;
    auto built = std::move(constructed_);
    constructed_.clear();
    // Every flag is cleared before the first Awake, so a component that an Awake attaches to one
    // of these objects wakes at once instead of being queued.
    for (GameObject* object : built) object->underConstruction_ = false;
    auto queue = std::move(wakeQueue_);
    wakeQueue_.clear();
    for (Component* c : queue)
        if (!c->IsDestroyed() && c->gameObject_->activeInHierarchy()) WakeComponent(c);
}

void Runtime::AddRoot(std::shared_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// Ownership passes to the caller, and the order of the other roots is kept. Returns null when the
// object is not a root.
std::shared_ptr<GameObject> Runtime::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void Runtime::OnComponentAttached(Component* component) {
    components_.push_back(component);
    GameObject* object = component->gameObject_;
    if (object->underConstruction_)
        wakeQueue_.push_back(component);
    else if (object->activeInHierarchy())
        WakeComponent(component);
}

void Runtime::Wake(GameObject* object) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) return;
    // The copies keep the components and children alive and the loops valid while Awake and
    // OnEnable change the originals.
    auto components = object->components_;
    for (auto& c : components) WakeComponent(c.get());
    auto children = object->children_;
    for (auto& child : children) Wake(child.get());
}

void Runtime::WakeComponent(Component* c) {
    if (c->IsDestroyed()) return;
    if (!c->awoken_) {
        // Set first, so a nested wake during Awake cannot run it twice.
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Checked after Awake, which may have disabled, deactivated or destroyed the component. A
    // disabled one gets Awake but no OnEnable.
    if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->IsDestroyed()) Deliver(c, true);
}

void Runtime::Deliver(Component* c, bool enable) {
    // Keeps OnEnable and OnDisable strictly alternating, however often a caller asks for the same
    // state.
    if (enable == c->enableDelivered_) return;
    c->enableDelivered_ = enable;
    if (enable) {
        if (!c->started_ && !c->queuedForStart_) {
            c->queuedForStart_ = true;
            startQueue_.push_back(c);
        }
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else {
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void Runtime::DeactivateTree(GameObject* object) {
    auto components = object->components_;
    for (auto& c : components) {
        if (c->enableDelivered_) Deliver(c.get(), false);
        // Step sequences end with their object's deactivation.
        c->StopAllCoroutines();
    }
    auto children = object->children_;
    // A child that is itself inactive is passed over with its whole subtree, which was already
    // inactive.
    for (auto& child : children)
        if (child->activeSelf_) DeactivateTree(child.get());
}

void Runtime::ScheduleDestroy(Object* object) { destroyQueue_.push_back(object); }

// ---------------------------------------------------------------- main-thread work

void Runtime::Post(std::function<void()> action) { posted_.push_back(std::move(action)); }

// The due time belongs to the chosen clock. At game time 10, a wait of 0.5 is due at 10.5; with
// frames of 0.2 it fires at 10.6.
void Runtime::PostDelayed(double seconds, Clock clock, std::function<void()> action) {
    const double now = clock == Clock::Game ? gameTime_ : realTime_;
    timers_.push_back(Timer{now + seconds, clock, frameCount_, std::move(action)});
}

void Runtime::AddPoll(std::function<bool()> poll) { polls_.push_back(std::move(poll)); }

// ---------------------------------------------------------------- tasks

namespace detail {

TaskStateBase::~TaskStateBase() {
    // Reports a failure only when the state goes away unobserved, since until then someone may
    // still await it.
    if (error && !observed) Log::Error("A task failed and nobody awaited it: " + Describe(error));
}

void TaskStateBase::Finish() {
    done = true;
    if (!continuation) return;
    auto awaiting = std::exchange(continuation, {});
    // Posting keeps the awaiting task off the finishing task's stack. A task that finishes in
    // Update resumes its awaiter in the same frame's RunTasks; one that finishes inside RunTasks
    // does so a frame later.
    if (Runtime::Exists())
        Runtime::Current().Post([awaiting] { awaiting.resume(); });
    else
        awaiting.resume();
}

void RegisterTaskFrame(void* address) {
    // Frames made while no runtime exists are not tracked, so no runtime's destructor frees them.
    if (current) current->taskFrames_.insert(address);
}

void UnregisterTaskFrame(void* address) {
    if (current) current->taskFrames_.erase(address);
}

}  // namespace detail

void Delay::await_suspend(std::coroutine_handle<> awaiting) const {
    Runtime::Current().PostDelayed(seconds, clock, [awaiting] { awaiting.resume(); });
}

// The zero delay relies on the posted-frame test in RunTasks to resume in the next frame.
void Yield::await_suspend(std::coroutine_handle<> awaiting) const {
    Runtime::Current().PostDelayed(0, Clock::Game, [awaiting] { awaiting.resume(); });
}

// ---------------------------------------------------------------- time

double Time::timeAsDouble() { return current ? current->gameTime() : 0.0; }
float Time::deltaTime() { return current ? current->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return current ? current->unscaledDeltaTime() : 0.0f; }
double Time::realtimeSinceStartupAsDouble() { return current ? current->realTime() : 0.0; }
int Time::frameCount() { return current ? current->frameCount() : 0; }
float Time::timeScale() { return 1.0f; }
// Step does not advance this clock; it shows the last value given to SetLocalTime, or the Unix
// epoch without a runtime.
DateTime Time::Now() { return DateTime::FromUnixMicroseconds(current ? current->localTimeUnixMicros() : 0); }
int Time::targetFrameRate() { return current ? current->targetFrameRate() : -1; }
// Unlike the readings above, which fall back to defaults, this throws when no runtime exists.
void Time::SetTargetFrameRate(int framesPerSecond) { Runtime::Current().SetTargetFrameRate(framesPerSecond); }

}  // namespace engine
