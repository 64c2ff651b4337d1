#pragma once
// The engine: owns the scene objects, runs the frame (lifecycle calls, tasks, step sequences,
// invocations, the modules such as tweens and UI), keeps the clocks and the main-thread queue.
// Exactly one runtime exists at a time; the app and each test make their own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace engine {

struct RuntimeOptions {
    // Preferences and logs.
    std::filesystem::path dataFolder;
    // Root of the addressed assets.
    std::filesystem::path assetsFolder;
    std::uint64_t seed = 0x5eed;
};

// A part of the engine that takes its turn in every frame (input, tweens, UI layout, drawing).
class Module {
public:
    virtual ~Module() = default;
    // After the Start of components made in earlier frames, before Update: input is dispatched here.
    virtual void PreUpdate() {}
    // After the components' Update, the tasks and the step sequences: tweens run here.
    virtual void Update() {}
    // After the components' LateUpdate: layout.
    virtual void LateUpdate() {}
    // The application pauses or resumes, after the components have heard of it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The runtime is ending; objects are still alive.
    virtual void Shutdown() {}
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();
    // Increases with every runtime made in this process (see PerRuntime).
    static std::uint64_t Generation();

    const RuntimeOptions& options() const { return options_; }

    // --- frames ---
    // One frame: `dt` seconds of real time pass, and of game time unless the application is paused
    // (then everything that runs on game time stands still for the frame).
    void Step(double dt);
    // Real time passes without a frame (the application is paused; game time stands still).
    void AdvanceRealTime(double dt);
    // The local date and time, handed in by the app; microseconds since the Unix epoch.
    void SetLocalTime(std::int64_t unixMicros) { unixMicros_ = unixMicros; }
    std::int64_t localTimeUnixMicros() const { return unixMicros_; }

    // --- application notifications, delivered to every awake component on an active object ---
    void SendApplicationFocus(bool hasFocus);
    // The platform pauses the application (the window is minimised) or resumes it.
    void SendApplicationPause(bool paused);
    // Something of the platform's own covers the game, as another app's screen on a phone does
    // (a full-screen ad): the application is paused while it does. The pause notification goes
    // out when the application's pause begins or ends, whichever of the two causes it.
    void SetCovered(bool covered);
    void SendApplicationQuit();
    bool paused() const { return platformPaused_ || covered_; }
    // The game asks to end; the app's loop stops after the frame and sends the quit notification.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- scenes ---
    void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    // Replaces the loaded scene at the end of the current frame (at once when no frame runs).
    void LoadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    const std::string& activeSceneName() const;
    // Runs once per process, before the first scene of the first runtime loads.
    static void AddBeforeFirstSceneLoad(std::function<void()> action);

    // --- objects ---
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // The first component of type T on an active object, searching the roots in order, depth first.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& root : roots_)
            if (auto* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& root : roots_)
            for (auto* t : root->GetComponentsInChildren<T>(false)) found.push_back(t);
        return found;
    }

    // Templates: objects built between Begin and End wake (Awake, OnEnable) only when the
    // outermost construction ends, so builders can set designer values first.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // --- main-thread work ---
    void Post(std::function<void()> action);
    void PostDelayed(double seconds, Clock clock, std::function<void()> action);
    // Called every frame until it returns true.
    void AddPoll(std::function<bool()> poll);

    // --- modules ---
    template <class M, class... Args>
    M* AddModule(Args&&... args) {
        auto module = std::make_unique<M>(std::forward<Args>(args)...);
        M* raw = module.get();
        modules_.push_back(std::move(module));
        return raw;
    }
    template <class M>
    M* GetModule() const {
        for (const auto& m : modules_)
            if (auto* found = dynamic_cast<M*>(m.get())) return found;
        return nullptr;
    }

    // --- clocks (read through Time) ---
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    int frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend void detail::RegisterTaskFrame(void*);
    friend void detail::UnregisterTaskFrame(void*);

    struct Timer {
        double due;
        Clock clock;
        int postedFrame;
        std::function<void()> action;
    };
    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };

    // Lifecycle helpers used by GameObject and Component.
    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> TakeRoot(GameObject* object);
    void OnComponentAttached(Component* component);
    void Wake(GameObject* object);
    void WakeComponent(Component* component);
    void Deliver(Component* component, bool enable);
    void DeactivateTree(GameObject* object);
    void ScheduleDestroy(Object* object);
    void Bury(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
    void FreeDestroyed();

    void ForEachModule(void (Module::*step)());
    void RunStarts();
    void RunUpdates(bool late);
    void RunTasks();
    void RunRoutinesAndInvokes();
    void EndOfFrame();
    void DoLoadScene(int buildIndex);
    // The pause notification, when the application's pause began or ended.
    void DeliverPause(bool wasPaused);
    void DestroyAll();
    // A failing lifecycle call is logged and the frame goes on.
    template <class Fn>
    void Guarded(Component* component, const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(TypeName(typeid(*component)) + "." + what + ": " + e.what());
        }
    }

    RuntimeOptions options_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // awake or waiting to wake, in creation order
    std::vector<Component*> startQueue_;
    std::vector<Component*> wakeQueue_;  // components attached during construction
    std::vector<Object*> destroyQueue_;
    std::vector<std::shared_ptr<Object>> graveyard_;  // destroyed this frame, freed after the registries drop them
    std::vector<GameObject*> constructed_;
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    bool inFrame_ = false;
    int constructionDepth_ = 0;
    bool platformPaused_ = false;
    bool covered_ = false;
    bool quitRequested_ = false;

    std::vector<std::function<void()>> posted_;
    std::vector<Timer> timers_;
    std::vector<std::function<bool()>> polls_;
    std::unordered_set<void*> taskFrames_;

    std::vector<std::unique_ptr<Module>> modules_;

    double gameTime_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
    std::int64_t unixMicros_ = 0;
};

// A shortcut for the current runtime's search.
template <class T>
T* FindObjectOfType() {
    return Runtime::Current().FindObjectOfType<T>();
}

// Builds an object tree from a template (a function that makes the tree with its designer values)
// and wakes it once it is complete. Returns what the template returns.
template <class Build, class... Args>
auto Instantiate(Build&& build, Args&&... args) {
    auto& runtime = Runtime::Current();
    runtime.BeginConstruction();
    struct End {
        Runtime& r;
        ~End() { r.EndConstruction(); }
    } end{runtime};
    return std::forward<Build>(build)(std::forward<Args>(args)...);
}

}  // namespace engine
