/*
 * Fills two slots, current and next, through coroutines that outlast the call that starts them.
 * LoadCurrentAndNext runs one chain that fills both in turn, while ReplaceCurrentAndLoadNext
 * promotes the next slot and starts a chain for the level after it. A chain takes its request
 * numbers before its first wait and compares them afterwards, to learn whether the slot is still
 * its own to fill. Both chains load through LoadReadableLevel, which accepts a text only after a
 * trial parse. A holder must be owned by a shared_ptr, because the chains call shared_from_this.
 */
#include "Levels/LevelDataHolder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Levels/Level.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/Assets.h"

LevelDataHolder::LevelDataHolder(std::vector<std::string> levels, int repeatLevelOffset)
    : levels_(std::move(levels)), repeatLevelOffset_(repeatLevelOffset) {
    // The checks read the member, since the parameter has already been moved from.
    if (levels_.empty()) throw std::invalid_argument("A level list needs at least one level");
    // The repeat point counts from 1, so this range keeps repeatLevelOffset_ - 1 a valid index
    // whenever ValidateLevelIndex falls back to it.
    if (repeatLevelOffset_ < 1 || repeatLevelOffset_ > LevelAmount())
        throw std::invalid_argument(engine::Format("The repeat point {0} lies outside the list of {1} levels",
                                                   repeatLevelOffset_, LevelAmount()));
}

std::shared_ptr<LevelDataHolder> LevelDataHolder::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the level list " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    // A syntax error, a missing key, a wrong type and the constructor's own range checks all
    // derive from std::exception, so each leaves here as one error that names the file.
    try {
        const auto root = nlohmann::json::parse(text.str());
        return std::make_shared<LevelDataHolder>(root.at("levels").get<std::vector<std::string>>(),
                                                 root.at("repeatLevelOffset").get<int>());
    } catch (const std::exception& e) {
        throw std::runtime_error("The level list " + file.string() + " is not valid: " + e.what());
    }
}

// This is a jump to the repeat point, not a modulo: with 5 levels and a repeat point of 3, index 4
// stays 4, while 5 and 9 both give 2. A negative index comes back unchanged.
int LevelDataHolder::ValidateLevelIndex(int levelIndex) const {
    return levelIndex < LevelAmount() ? levelIndex : repeatLevelOffset_ - 1;
}

void LevelDataHolder::LoadCurrentAndNext(int currentLevelIndex) {
    // Past the end the next index wraps like the current one; adding 1 there could overflow.
    const int nextIndex = currentLevelIndex >= LevelAmount() ? ValidateLevelIndex(currentLevelIndex)
                                                             : ValidateLevelIndex(currentLevelIndex + 1);
    // With 5 levels and a repeat point of 3, index 3 asks for levels 3 and 4, and index 4 asks for
    // 4 and then 2.
    CurrentAndNextChain(ValidateLevelIndex(currentLevelIndex), nextIndex).Forget();
}

void LevelDataHolder::ReplaceCurrentAndLoadNext(int nextLevelIndex) {
    if (!nextReady_) {
        // Emptied first, so that callers see no level instead of the finished one until the reload
        // arrives.
        currentLevel_.reset();
        LoadCurrentAndNext(nextLevelIndex - 1);
        return;
    }
    // No load is started for the current slot here, but the number still moves on, so an earlier
    // chain cannot take the slot for its own.
    ++currentRequest_;
    currentLevel_ = nextLevel_;
    // Play goes on after the level now current, also when it stands in for one passed over.
    int following = ValidateLevelIndex(nextLevelIndex);
    if (nextIndex_ != nextAsked_) {
        following = ValidateLevelIndex(nextIndex_ + 1);
        PassedOver(nextAsked_, nextIndex_);
    }
    NextChain(following).Forget();
}

engine::Task<> LevelDataHolder::CurrentAndNextChain(int currentIndex, int nextIndex) {
    auto self = shared_from_this();  // a late load finds its holder alive
    const unsigned request = ++currentRequest_;
    const unsigned nextRequest = ++nextRequest_;
    // Cleared before the first wait, so a replace during the load takes the reload path instead of
    // promoting an old level.
    nextReady_ = false;
    currentFailed_ = false;
    Loaded current = co_await LoadReadableLevel(currentIndex);
    // Whoever raised currentRequest_ has also started a load for the next slot, so this chain can
    // drop both halves of its work.
    if (request != currentRequest_) co_return;
    // An empty result means that the search through the list found nothing to play, so trying for
    // a next level would be pointless.
    if (!current.level) {
        currentFailed_ = true;
        co_return;
    }
    currentLevel_ = std::move(current.level);
    // The next level is counted from the one actually found: if 1 was asked for and 2 is played,
    // the next becomes V(3), not 2 again. The current slot is filled before the listener is told.
    if (current.index != currentIndex) {
        nextIndex = ValidateLevelIndex(current.index + 1);
        PassedOver(currentIndex, current.index);
    }
    Loaded next = co_await LoadReadableLevel(nextIndex);
    // Only the next slot's number matters here. If nothing was found, nextReady_ stays false and a
    // later replace loads its level afresh.
    if (next.level && nextRequest == nextRequest_) StoreNext(std::move(next), nextIndex);
}

engine::Task<> LevelDataHolder::NextChain(int nextIndex) {
    auto self = shared_from_this();
    const unsigned request = ++nextRequest_;
    nextReady_ = false;
    Loaded next = co_await LoadReadableLevel(nextIndex);
    if (next.level && request == nextRequest_) StoreNext(std::move(next), nextIndex);
}

void LevelDataHolder::StoreNext(Loaded next, int askedIndex) {
    nextLevel_ = std::move(next.level);
    nextIndex_ = next.index;
    nextAsked_ = askedIndex;
    nextReady_ = true;
}

void LevelDataHolder::PassedOver(int askedIndex, int playedIndex) const {
    if (onLevelPassedOver) onLevelPassedOver(askedIndex, playedIndex);
}

// Should the level asked for fail, the rest of the list is loaded at once, so that even a list
// without a readable level is through in a frame or two; each is read in play order until one can
// be played. Every index comes once at most.
engine::Task<LevelDataHolder::Loaded> LevelDataHolder::LoadReadableLevel(int levelIndex) {
    Attempt first = co_await AttemptLoad(levelIndex);
    // When the level asked for is good, no other file is touched.
    if (Readable(levelIndex, first)) co_return Loaded{std::move(first.level), levelIndex};
    std::vector<std::pair<int, engine::Task<Attempt>>> rest;
    for (int index = ValidateLevelIndex(levelIndex + 1);
         index != levelIndex && static_cast<int>(rest.size()) + 1 < LevelAmount();
         index = ValidateLevelIndex(index + 1))
        rest.emplace_back(index, AttemptLoad(index));
    // Awaited in list order, so a later level that finishes loading sooner does not win over an
    // earlier one.
    for (auto& [index, load] : rest) {
        Attempt attempt = co_await load;
        if (Readable(index, attempt)) co_return Loaded{std::move(attempt.level), index};
    }
    co_return Loaded{};
}

// Turning the exception into a value lets LoadReadableLevel carry on with the other levels, and
// leaves the logging to Readable, which runs in play order.
engine::Task<LevelDataHolder::Attempt> LevelDataHolder::AttemptLoad(int levelIndex) {
    engine::TextAssetPtr level;
    try {
        level = co_await LoadLevel(levelIndex);
    } catch (const std::exception& e) {
        co_return Attempt{
            nullptr, engine::Format("Level {0} of the list could not be loaded: {1}", levelIndex, e.what())};
    }
    co_return Attempt{std::move(level), {}};
}

bool LevelDataHolder::Readable(int levelIndex, const Attempt& attempt) const {
    if (!attempt.level) {
        engine::Log::Error(attempt.failure);
        return false;
    }
    try {
        // Built only to see whether parsing throws, then discarded; the slots keep the text, and
        // users parse it again.
        const Level readable(attempt.level);
        return true;
    } catch (const LevelFormatError& e) {
        engine::Log::Error(engine::Format("Level {0} of the list ({1}) cannot be read: {2}", levelIndex,
                                          levels_.at(static_cast<std::size_t>(levelIndex)), e.what()));
        return false;
    }
}

// An index outside the list, such as a negative one that ValidateLevelIndex let through, makes
// at() throw, which AttemptLoad turns into a failed attempt.
engine::Task<engine::TextAssetPtr> LevelDataHolder::LoadLevel(int levelIndex) {
    co_return co_await engine::Assets::LoadTextAsync(levels_.at(static_cast<std::size_t>(levelIndex)));
}
