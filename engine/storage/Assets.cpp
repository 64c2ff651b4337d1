#include "engine/storage/Assets.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ReadResult {
    std::string text;
    std::string error;
};

// Reads still running on worker threads.
struct PendingReads {
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;
};
PendingReads& Pending() {
    static PendingReads pending;
    return pending;
}

ReadResult ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "cannot open " + path.string()};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {{}, "cannot read " + path.string()};
    return {std::move(text).str(), {}};
}

// Addresses come from data files, so they may only name files inside the assets folder.
fs::path Resolve(const std::string& address) {
    const fs::path relative(address);
    if (address.empty() || relative.is_absolute() || relative.has_root_name())
        throw AssetLoadError("Cannot load text asset \"" + address + "\": not a relative address");
    for (const auto& part : relative)
        if (part == "..")
            throw AssetLoadError("Cannot load text asset \"" + address + "\": the address leaves the assets folder");
    return Runtime::Current().options().assetsFolder / relative;
}

// Suspends the loading task until the worker's read is done, checked once a frame.
// Kept as a named local of the loading task: GCC 12 mishandles aggregate temporaries that live
// across a suspension.
struct WorkerRead {
    explicit WorkerRead(fs::path p) : path(std::move(p)) {}
    fs::path path;
    std::future<ReadResult> future;
    ReadResult result;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) {
        {
            std::lock_guard lock(Pending().mutex);
            ++Pending().count;
        }
        future = std::async(std::launch::async, [file = path] {
            ReadResult read = ReadWholeFile(file);
            auto& pending = Pending();
            std::lock_guard lock(pending.mutex);
            --pending.count;
            pending.done.notify_all();
            return read;
        });
        Runtime::Current().AddPoll([this, awaiting] {
            if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            result = future.get();
            awaiting.resume();
            return true;
        });
    }
    ReadResult await_resume() { return std::move(result); }
};

}  // namespace

void Assets::WaitForPendingReads() {
    auto& pending = Pending();
    std::unique_lock lock(pending.mutex);
    pending.done.wait(lock, [&] { return pending.count == 0; });
}

Task<TextAssetPtr> Assets::LoadTextAsync(std::string address) {
    const fs::path path = Resolve(address);
    WorkerRead worker(path);
    ReadResult read = co_await worker;
    if (!read.error.empty()) throw AssetLoadError("Cannot load text asset \"" + address + "\": " + read.error);
    co_return std::make_shared<const TextAsset>(TextAsset{std::move(address), std::move(read.text)});
}

}  // namespace engine
