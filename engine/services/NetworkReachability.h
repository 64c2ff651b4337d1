#pragma once
// Whether the machine can reach a network, as the phone's platform reports it.
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Network {
public:
    // From the machine's interfaces: reachable when one that is not the loopback is up.
    static NetworkReachability Reachability();
    // Replaces the machine's answer for this runtime (tests); nullopt gives it back.
    static void OverrideReachability(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
