#pragma once
// The base of everything that lives in a scene, and handles that read as empty once it is gone.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

// Thrown when code reaches through an empty or destroyed handle, or a missing instance.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A type's own name for messages, without namespaces ("SaveSystem", "GameObject").
std::string TypeName(const std::type_info& type);
// The type's name with its namespaces ("engine::Animator").
std::string FullTypeName(const std::type_info& type);

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once the engine has destroyed the object, which happens at the end of the frame in
    // which Destroy was called.
    bool IsDestroyed() const { return destroyed_; }

    // Schedules the object (a scene object with its children, or a component) for destruction at
    // the end of the current frame. Destroying twice, or a null object, does nothing.
    static void Destroy(Object* object);

protected:
    friend class Runtime;
    // Runs the destruction: the lifecycle calls and the detachment from the scene.
    virtual void DestroyNow() = 0;
    void MarkDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
    bool destroyScheduled_ = false;
};

// A non-owning reference to an engine object. It reads as empty once the object is destroyed,
// never as a dangling pointer.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(object)->shared_from_this());
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The object, or null when there is none or it has been destroyed.
    T* get() const {
        auto locked = ptr_.lock();
        if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) return nullptr;
        return locked.get();
    }
    // Reaching through an empty handle throws instead of crashing.
    T* operator->() const {
        T* object = get();
        if (!object) throw NullReferenceError("The " + TypeName(typeid(T)) + " has been destroyed or was never set");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
