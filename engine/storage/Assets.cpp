#include "engine/storage/Assets.h"

#include <memory>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <future>

#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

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
    std::string error;
    auto text = ReadRegularFile(path, error);
    if (!text) return {{}, "cannot open " + path.string() + ": " + error};
    return {std::move(*text), {}};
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
    // Written by the worker under the pending reads' lock before it counts itself done, so a
    // frame that waited for the pending reads always finds the text (headless runs replay
    // exactly).
    struct Done {
        bool ready = false;
        ReadResult result;
    };
    std::shared_ptr<Done> done = std::make_shared<Done>();
    std::future<void> worker;
    ReadResult result;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) {
        {
            std::lock_guard lock(Pending().mutex);
            ++Pending().count;
        }
        worker = std::async(std::launch::async, [file = path, done = done] {
            ReadResult read = ReadWholeFile(file);
            auto& pending = Pending();
            std::lock_guard lock(pending.mutex);
            done->result = std::move(read);
            done->ready = true;
            --pending.count;
            pending.done.notify_all();
        });
        Runtime::Current().AddPoll([this, awaiting] {
            {
                std::lock_guard lock(Pending().mutex);
                if (!done->ready) return false;
                result = std::move(done->result);
            }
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
