/*
 * Keeps two slots of level text, current and next, filled in the background from a list of asset
 * addresses whose tail repeats. The public requests start a coroutine and drop its task, so the
 * outcome shows in the slots, the flags and the log. Each chain takes a number from a request
 * counter before loading and compares it afterwards, which makes an overtaken load leave the slots
 * alone. TryLoadLevel turns load exceptions into a null result, since no caller is left to catch
 * them.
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
    if (levels_.empty()) throw std::invalid_argument("A level list needs at least one level");
    // The offset counts levels from 1, so this range keeps repeatLevelOffset_ - 1 a valid index
    // for ValidateLevelIndex.
    if (repeatLevelOffset_ < 1 || repeatLevelOffset_ > LevelAmount())
        throw std::invalid_argument(engine::Format("The repeat point {0} lies outside the list of {1} levels",
                                                   repeatLevelOffset_, LevelAmount()));
}

std::shared_ptr<LevelDataHolder> LevelDataHolder::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the level list " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    // One handler covers broken JSON, missing keys, wrong value types and the constructor's own
    // checks, so each of them reaches the caller with the file's name.
    try {
        const auto root = nlohmann::json::parse(text.str());
        return std::make_shared<LevelDataHolder>(root.at("levels").get<std::vector<std::string>>(),
                                                 root.at("repeatLevelOffset").get<int>());
    } catch (const std::exception& e) {
        throw std::runtime_error("The level list " + file.string() + " is not valid: " + e.what());
    }
}

// With 10 levels and an offset of 8, index 9 stays 9, while 10 and 57 both give 7, the eighth
// level. Negative indexes pass through unchanged.
int LevelDataHolder::ValidateLevelIndex(int levelIndex) const {
    return levelIndex < LevelAmount() ? levelIndex : repeatLevelOffset_ - 1;
}

void LevelDataHolder::LoadCurrentAndNext(int currentLevelIndex) {
    // Past the end the next index wraps like the current one; adding 1 there could overflow.
    const int nextIndex = currentLevelIndex >= LevelAmount() ? ValidateLevelIndex(currentLevelIndex)
                                                             : ValidateLevelIndex(currentLevelIndex + 1);
    CurrentAndNextChain(ValidateLevelIndex(currentLevelIndex), nextIndex).Forget();
}

void LevelDataHolder::ReplaceCurrentAndLoadNext(int nextLevelIndex) {
    if (!nextReady_) {
        // Emptied so that currentLevel() reads as not arrived until the fresh load lands, instead
        // of offering the old level.
        currentLevel_.reset();
        LoadCurrentAndNext(nextLevelIndex - 1);
        return;
    }
    // Retires the number of any earlier load for the current slot, because this assignment is now
    // the latest request for it.
    ++currentRequest_;
    currentLevel_ = nextLevel_;
    NextChain(ValidateLevelIndex(nextLevelIndex)).Forget();
}

engine::Task<> LevelDataHolder::CurrentAndNextChain(int currentIndex, int nextIndex) {
    auto self = shared_from_this();  // a late load finds its holder alive
    const unsigned request = ++currentRequest_;
    // Taken before the first wait, so a next level still loading for an earlier request cannot
    // land beside the new current one.
    const unsigned nextRequest = ++nextRequest_;
    nextReady_ = false;
    currentFailed_ = false;
    auto current = co_await TryLoadLevel(currentIndex);
    // An overtaken chain also leaves currentFailed_ alone, as the flag belongs to the newer
    // request.
    if (request != currentRequest_) co_return;
    if (!current) {
        currentFailed_ = true;
        co_return;
    }
    currentLevel_ = std::move(current);
    auto next = co_await TryLoadLevel(nextIndex);
    // A failed next load leaves nextReady_ false, which makes the following replace load its
    // current level afresh.
    if (next && nextRequest == nextRequest_) StoreNext(std::move(next));
}

engine::Task<> LevelDataHolder::NextChain(int nextIndex) {
    auto self = shared_from_this();
    const unsigned request = ++nextRequest_;
    nextReady_ = false;
    auto next = co_await TryLoadLevel(nextIndex);
    if (next && request == nextRequest_) StoreNext(std::move(next));
}

void LevelDataHolder::StoreNext(engine::TextAssetPtr level) {
    nextLevel_ = std::move(level);
    nextReady_ = true;
}

engine::Task<engine::TextAssetPtr> LevelDataHolder::TryLoadLevel(int levelIndex) {
    engine::TextAssetPtr level;
    try {
        level = co_await LoadLevel(levelIndex);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("Level {0} of the list could not be loaded: {1}", levelIndex, e.what()));
        co_return nullptr;
    }
    // The text is kept all the same, so the start-up goes on; the screen that asks for the level
    // gets the same failure.
    try {
        // Building the Level is the whole test and the object is dropped. A null asset fails it
        // too, and is then returned as null like a failed load.
        const Level readable(level);
    } catch (const LevelFormatError& e) {
        engine::Log::Error(engine::Format("Level {0} of the list cannot be read: {1}", levelIndex, e.what()));
    }
    co_return level;
}

engine::Task<engine::TextAssetPtr> LevelDataHolder::LoadLevel(int levelIndex) {
    // The checked at() throws for an index outside the list, and TryLoadLevel logs that like a
    // missing file.
    co_return co_await engine::Assets::LoadTextAsync(levels_.at(static_cast<std::size_t>(levelIndex)));
}
