#pragma once
// Base of the single-instance services: finds the one active instance of T on first use and
// caches it. A failed search is repeated at the next use; a found instance that is later destroyed
// stays cached, so every later use fails.
#include "engine/core/Format.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        auto& cache = cachedInstance.Get();
        if (!cache.hasReference) {
            if (T* found = engine::FindObjectOfType<T>()) {
                cache.instance = found;
                cache.hasReference = true;
            }
        }
        T* instance = cache.instance.get();
        if (!instance)
            throw engine::NullReferenceError(
                engine::Format("Cannot find singleton of type {0}", engine::TypeName(typeid(T))));
        return *instance;
    }

private:
    struct Cache {
        engine::Handle<T> instance;
        bool hasReference = false;
    };
    static inline engine::PerRuntime<Cache> cachedInstance;
};
