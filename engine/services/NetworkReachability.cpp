/*
 * Answers from the runtime's override when one is set, otherwise from the flags of the machine's
 * interfaces, read anew on each call.
 */
#include "engine/services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/PerRuntime.h"

namespace engine {
namespace {

PerRuntime<std::optional<NetworkReachability>> overridden;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network, and there is no list to free.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        const auto flags = entry->ifa_flags;
        // The loopback is left out because it is normally up even on a machine without a network.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

NetworkReachability Network::Reachability() {
    if (const auto& given = overridden.Get()) return *given;
    return AnyInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable;
}

void Network::OverrideReachability(std::optional<NetworkReachability> reachability) {
    overridden.Get() = reachability;
}

}  // namespace engine
