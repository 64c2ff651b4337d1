/*
 * Coordinates the three ad units through callbacks and timers. Awake creates and wires them; their
 * load and show events then come back to publish availability, block interstitials or count
 * failures. Retries go on until the shared failure count reaches its limit, when a single
 * connection check takes over and later restarts the loads. Show times kept in the units space out
 * interstitials.
 */
#include "Advertisment/NetworkAds/NetworkAds.h"

#include <charconv>

#include "Advertisment/BannerBackground.h"
#include "Levels/SaveSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/NetworkReachability.h"

namespace {

// The shortest text that reads back as the same float, as the log has always shown seconds.
std::string FloatText(float value) {
    // The shortest form of any float fits well within 32 characters. to_chars writes no
    // terminator, so the end pointer sets the length.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

float Now() {
    return engine::Time::realtimeSinceStartup();
}

}  // namespace

void NetworkAds::Awake() {
    // A second service, such as one from a scene loaded again, removes its own object and leaves
    // the first in charge.
    if (Instance()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Set before the units are made, because they reach the service through Instance().
    Instance() = this;
    gameObject()->DontDestroyOnLoad();
    banner = std::make_shared<NetworkBanner>(debugMode ? DebugBannerId : bannerId, logging,
                                             Bound(&NetworkAds::OnBannerFailedToLoad));
    interstitial =
        std::make_shared<NetworkInterstitial>(debugMode ? DebugInterstitialId : interstitialId, logging,
                                              Bound(&NetworkAds::OnInterstitialFailedToLoad));
    rewarded = std::make_shared<NetworkRewarded>(debugMode ? DebugRewardedId : rewardedId, logging,
                                                 Bound(&NetworkAds::OnRewardedFailedToLoad));
    WireUnits();
}

std::function<void()> NetworkAds::Bound(void (NetworkAds::*step)()) {
    // A unit kept alive by a pending retry may outlive the service.
    return [self = engine::Handle<NetworkAds>(this), step] {
        if (self) (self.get()->*step)();
    };
}

void NetworkAds::WireUnits() {
    interstitial->onInterstitialLoaded = Bound(&NetworkAds::PublishAvailable);
    // Showing and closing both publish false; true comes back only when a load reports in.
    interstitial->onInterstitialShown = Bound(&NetworkAds::PublishUnavailable);
    interstitial->onInterstitialClosed = Bound(&NetworkAds::PublishUnavailable);
    rewarded->onRewardedLoaded = Bound(&NetworkAds::PublishAvailable);
    rewarded->onRewardedShown = Bound(&NetworkAds::OnRewardedShown);
    rewarded->onRewardedClosed = Bound(&NetworkAds::OnRewardedClosed);
}

void NetworkAds::OnRewardedShown() {
    interstitial->blockedByRewarded = true;
    Publish(false);
}

void NetworkAds::OnRewardedClosed() {
    interstitial->blockedByRewarded = false;
    Publish(false);
}

void NetworkAds::Publish(bool state) {
    // Stored before the event, so a listener that reads the field sees the value it is being told.
    rewardedOrInterstitialState = state;
    OnRewardedAdStateChange.Invoke(state);
}

int NetworkAds::ClassicRecord() {
    return SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord();
}

// ---------------------------------------------------------------- interstitial and rewarded

bool NetworkAds::CanShowInterstitial() const {
    const float now = Now();
    // Both gaps must have passed. With a rewarded show at 100 s and an interstitial at 40 s, 120 s
    // is too early (20 of 30), but 131 s passes with 31 and 91. Show times start at 0, so none is
    // allowed in the first 75 s after start-up.
    return now - rewarded->lastShowTime > RewardInterstitialDelay &&
           now - interstitial->lastShowTime > InterstitialInterval;
}

void NetworkAds::ShowInterstitial(std::function<void()> action) {
    if (!CanShowInterstitial()) {
        // Counts the interstitial interval only: last show at 40 s and now 100 s leaves 15.
        engine::Log::Info(
            engine::Format("Interval time is not passed, {0} seconds left",
                           FloatText(interstitial->lastShowTime - Now() + InterstitialInterval)));
        if (action) action();
        return;
    }
    if (ClassicRecord() > 6) {
        interstitial->Show(std::move(action), true);
        return;
    }
    if (action) action();
    // Players with a record of 6 or less see no ad, but the interval restarts as if they had.
    interstitial->lastShowTime = Now();
}

void NetworkAds::ShowRewarded(std::function<void()> action) {
    // The action is copied, not moved, because the fallback below still needs it when no rewarded
    // ad could be shown.
    if (rewarded->Show(action, true)) return;
    // An interstitial stands in for the rewarded ad, bypassing the interval and record checks. The
    // false flag means that with no interstitial held either, the action does not run and no
    // reward is given.
    interstitial->Show(
        [self = engine::Handle<NetworkAds>(this), action] {
            if (action) action();
            if (self) self->rewarded->lastShowTime = self->interstitial->lastShowTime;
        },
        false);
}

// ---------------------------------------------------------------- banner

void NetworkAds::CheckBannerRequirements() {
    engine::Log::Info(engine::Format("Checking banner requirements, CanShowBanner:{0}", CanShowBanner()));
    if (CanShowBanner()) return;
    const int record = ClassicRecord();
    engine::Log::Info(engine::Format("Classic Gameplay Record: {0}", record));
    if (record < 2) return;
    // From here on, further calls return early, so the repeating swap is started only once.
    CanShowBanner() = true;
    engine::Log::Info("Trying to show fresh banner");
    banner->RequestAd();
    // Read after the request, since the banner's size is (0, 0) until then.
    bannerBackground->SetState(true, banner->bannerSize());
    InvokeRepeating(
        "ShowBanner", [this] { ShowBanner(); }, BannerUpdateInterval, BannerUpdateInterval);
}

void NetworkAds::ShowBanner() {
    // Shows the banner loaded since the last round, then requests the one for the next.
    banner->Show(nullptr, true);
    banner->RequestAd();
}

// ---------------------------------------------------------------- load failures

bool NetworkAds::CountFailure() {
    // With a limit of 10, failures 1 to 9 return true and are retried; the 10th starts the check
    // and returns false. Failures during a check also return false, without starting another.
    ++countToCheckInternetConnection;
    if (countToCheckInternetConnection < maxCountToCheckConnection) return true;
    if (!isCheckingConnection) StartConnectionCheck();
    return false;
}

void NetworkAds::OnBannerFailedToLoad() {
    if (CountFailure()) DelayRealTime(5, [this] { ShowBanner(); });
}

void NetworkAds::OnInterstitialFailedToLoad() {
    if (CountFailure()) interstitial->RequestAdAsync();
}

void NetworkAds::OnRewardedFailedToLoad() {
    if (!CountFailure()) return;
    // Lifts the block on interstitials and withdraws the offer while the retry is pending.
    interstitial->blockedByRewarded = false;
    Publish(false);
    rewarded->RequestAdAsync();
}

void NetworkAds::StartConnectionCheck() {
    isCheckingConnection = true;
    IsConnectedToInternet();
}

void NetworkAds::IsConnectedToInternet() {
    WaitForConnection().Forget();
}

engine::Task<> NetworkAds::WaitForConnection() {
    // Taken before the first wait, because the component may be destroyed while this is suspended.
    const engine::Handle<NetworkAds> self(this);
    while (engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("Checking internet connection...");
        co_await engine::Delay(30000, engine::Clock::Game);
        // The service went with its scene's end; nobody is left to retry for.
        if (!self) co_return;
    }
    // Both resets must precede the calls below: the handlers count up from 0 to 1 and 2, so they
    // choose to retry, and RequestAdAsync does nothing while the checking flag is set. The banner
    // needs no call here, as its repeating swap keeps requesting.
    countToCheckInternetConnection = 0;
    isCheckingConnection = false;
    OnInterstitialFailedToLoad();
    OnRewardedFailedToLoad();
}

void NetworkAds::DelayRealTime(float seconds, std::function<void()> action) {
    // The lambda captures nothing and takes its values as parameters: a coroutine copies
    // parameters into its frame, whereas captures would vanish with the temporary lambda at the
    // first wait.
    StartCoroutine([](float wait, std::function<void()> then) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{wait};
        if (then) then();
    }(seconds, std::move(action)));
}
