// The preferences file: whatever lies in it, the store opens (a file it cannot read is kept
// aside), and what it then saves reads back as the same store.
#include "FuzzSupport.h"
#include "engine/storage/Preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::EmptyScratchFolder();
    const auto file = folder / "prefs.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    std::string first;
    {
        engine::Preferences store(file);
        const bool keptAside = std::filesystem::exists(folder / "prefs.json.corrupt-1");
        fuzz::Require(keptAside != std::filesystem::exists(file), "a file is either read or kept aside");
        if (keptAside)
            fuzz::Require(fuzz::ReadFile(folder / "prefs.json.corrupt-1") == fuzz::Text(data, size),
                          "the kept file is the file as it was");
        fuzz::Require(store.Save(), "the store saves");
        first = fuzz::ReadFile(file);
    }
    engine::Preferences again(file);
    fuzz::Require(!std::filesystem::exists(folder / "prefs.json.corrupt-2"), "a saved store reads back");
    fuzz::Require(again.Save(), "the store saves again");
    fuzz::Require(fuzz::ReadFile(file) == first, "a saved store reads back as the same store");
    return 0;
}
