#pragma once
// The base of every behaviour on a scene object, with the engine's lifecycle calls, step
// sequences and repeating invocations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    template <class T>
    T* GetComponent() const;

    // --- lifecycle, called by the engine ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // --- step sequences: dropped when this component is destroyed or its object deactivated,
    // kept while the component is merely disabled ---
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;

    // --- invocations by name, in game time; they run for as long as the component lives ---
    void Invoke(const std::string& name, std::function<void()> action, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> action, float delay, float repeatRate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Runtime;

    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        bool cancelled = false;
    };
    struct PendingInvoke {
        std::string name;
        std::function<void()> action;
        double nextTime;
        float repeatRate;  // 0: once
        int postedFrame;
        bool cancelled = false;
    };

    // The end of life shared by a component destroyed alone and one destroyed with its object.
    void Retire(class Runtime& runtime);
    void TickRoutines();
    void TickInvokes(double now);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    int tickingRoutines_ = 0;
    RoutineId lastRoutineId_ = 0;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<PendingInvoke> invokes_;
};

}  // namespace engine

// Component::GetComponent is defined at the end of GameObject.h.
