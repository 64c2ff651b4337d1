#pragma once
// A static value that starts afresh with every runtime, so state kept in statics by the game (its
// single instances, cached records, static events) never outlives the runtime it belongs to.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class PerRuntime {
public:
    T& Get() {
        const auto generation = Runtime::Generation();
        if (generation != generation_) {
            value_ = T();
            generation_ = generation;
        }
        return value_;
    }
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }

private:
    T value_{};
    std::uint64_t generation_ = 0;
};

}  // namespace engine
