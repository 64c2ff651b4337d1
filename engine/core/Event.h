#pragma once
// An event with a listener list. Listeners are called in the order they were added; the list is
// copied before the calls, so a listener may add or remove listeners (the change counts from the
// next invocation on).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++lastId_;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }

    // Removing an id that is not (or no longer) listening does nothing.
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }

    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) entry.second(args...);
    }

    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
