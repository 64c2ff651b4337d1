#include "UIOther/CoinsOnTheWay.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Levels/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"

namespace {
engine::PerRuntime<int> onTheWay;
}

CoinsOnTheWay::Coin CoinsOnTheWay::Credit() {
    // Counted first, so the counters that hear the money change go on showing the old amount.
    ++*onTheWay;
    Coin coin(engine::Runtime::Generation());
    PlayerSaveData& data = SaveSystem::SaveData();
    data.SetMoney(data.Money() + 1);
    return coin;
}

int CoinsOnTheWay::Count() {
    return *onTheWay;
}

int CoinsOnTheWay::MoneyShown() {
    const int money = SaveSystem::SaveData().Money();
    return money - std::min(Count(), std::max(0, money));
}

CoinsOnTheWay::Coin::Coin(Coin&& other) noexcept : generation_(std::exchange(other.generation_, 0)) {}

CoinsOnTheWay::Coin& CoinsOnTheWay::Coin::operator=(Coin&& other) noexcept {
    if (this != &other) {
        Arrive();
        generation_ = std::exchange(other.generation_, 0);
    }
    return *this;
}

CoinsOnTheWay::Coin::~Coin() {
    // Also reached while objects are destroyed at the end of a frame: nothing may escape.
    try {
        Arrive();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("A coin that went on its way could not be shown: ") + e.what());
    }
}

void CoinsOnTheWay::Coin::Arrive() {
    // Arrived already, or a coin of a runtime that has gone: it counts nowhere.
    const std::uint64_t generation = std::exchange(generation_, 0);
    if (generation == 0 || generation != engine::Runtime::Generation()) return;
    --*onTheWay;
    OnArrived.Invoke();
}
