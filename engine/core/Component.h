#pragma once
// The base of every behaviour on a scene object, with the engine's lifecycle calls, step
// sequences and repeating invocations.
#include <cstdint>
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
    // The engine's own kinds that its every-frame walks look for, so they need no dynamic_cast.
    enum class Kind : std::uint8_t { Other, RectTransform, Graphic, CanvasGroup, RectMask, Pressable };

    Component() = default;

    Kind kind() const { return kind_; }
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
    void InvokeRepeating(const std::string& name, std::function<void()> action, float delay,
                         float repeatRate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    explicit Component(Kind kind) : kind_(kind) {}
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
    Kind kind_ = Kind::Other;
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

// The kind that every component of type T has and no other type has; Other when there is none.
// A class with a kind of its own says so after its definition.
template <class T>
inline constexpr Component::Kind ExactKindOf = Component::Kind::Other;

// The component as a T, or null: by its kind where T has one of its own, else by dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (ExactKindOf<T> != Component::Kind::Other)
        return component->kind() == ExactKindOf<T> ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

}  // namespace engine

// Component::GetComponent is defined at the end of GameObject.h.
