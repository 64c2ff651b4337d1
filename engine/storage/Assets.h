#pragma once
// Addressed loading of text assets: an address is a relative path under the runtime's assets
// folder. The file is read on a worker thread and the load completes on the main thread, in the
// engine's per-frame update.
#include <string>

#include "engine/core/Task.h"
#include "engine/storage/TextAsset.h"

namespace engine {

// A load that failed: the message names the address and the reason.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    // Completes with the asset, or fails with AssetLoadError (missing file, unreadable file, or an
    // address that would leave the assets folder).
    static Task<TextAssetPtr> LoadTextAsync(std::string address);

    // Blocks until every read started so far has finished on its worker thread, so that its load
    // completes in the next frame. Headless runs use it to be the same from run to run.
    static void WaitForPendingReads();
};

}  // namespace engine
