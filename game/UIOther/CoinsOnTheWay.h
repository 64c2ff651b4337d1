#pragma once
// Coins that a found word earns are credited to the save as soon as the word is accepted, so a
// close or a kill while they fly cannot lose them; their pictures still fly to the coin counter,
// and the counters show each coin only when it arrives.
#include <cstdint>

#include "engine/core/Event.h"

class CoinsOnTheWay {
public:
    // One credited coin that the counters do not show yet.
    class Coin {
    public:
        Coin(Coin&& other) noexcept;
        Coin& operator=(Coin&& other) noexcept;
        Coin(const Coin&) = delete;
        Coin& operator=(const Coin&) = delete;
        // A coin lost on the way (its picture taken down) counts as arrived.
        ~Coin();

        // The coin reached the counter: the counters show it from now on.
        void Arrive();

    private:
        friend class CoinsOnTheWay;
        explicit Coin(std::uint64_t generation) : generation_(generation) {}

        // The runtime it was credited in; 0 once it has arrived.
        std::uint64_t generation_ = 0;
    };

    // Adds one coin to the save document now; the counters show it when the coin arrives.
    static Coin Credit();
    // Coins credited and not shown yet.
    static int Count();
    // The coins the counters show: the saved ones but those still on their way (of those not
    // spent yet).
    static int MoneyShown();
    // A coin arrived: the counters show one more.
    static inline engine::Event<> OnArrived;
};
