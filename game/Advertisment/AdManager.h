#pragma once
// The game's way to ask for ads. Nobody waits for an ad: the actions run when the ad is done, or
// at once when none goes on screen. The error actions are never run.
#include <functional>

class AdManager {
public:
    static void ShowInterstitial(std::function<void()> onClose = nullptr,
                                 std::function<void()> onError = nullptr);
    static void ShowRewarded(std::function<void()> onRewarded = nullptr,
                             std::function<void()> onError = nullptr);

    AdManager() = delete;
};
