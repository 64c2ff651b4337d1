// An ad impression's JSON text: either refused with JsonReadError before anything is reported,
// or its dollar figure is reported.
#include "Advertisment/AnalyticsProvider.h"
#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/storage/Json.h"

// Hands each input to AnalyticsProvider::ReportAdRevenue and judges the outcome by the analytics
// record on disk, read before and after the call. The scratch folder, the runtime and the
// activated analytics are set up anew for every input, so no entry carries over from the one
// before.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::EmptyScratchFolder();
    engine::Runtime runtime(engine::RuntimeOptions{.dataFolder = folder, .assetsFolder = {}, .seed = 1});
    engine::Analytics::Activate(engine::AnalyticsConfig("0123abcd-4567-89ef-0123-456789abcdef"));
    const auto record = folder / engine::Analytics::FileName;
    const std::string before = fuzz::ReadFile(record);
    try {
        AnalyticsProvider::ReportAdRevenue(std::string(fuzz::Text(data, size)));
    } catch (const engine::JsonReadError&) {
        fuzz::Require(fuzz::ReadFile(record) == before, "a refused impression reports nothing");
        return 0;
    }
    const std::string after = fuzz::ReadFile(record);
    // The search starts at the old length, so only text appended by this call can satisfy it.
    fuzz::Require(after.size() > before.size() && after.find("\"revenue\"", before.size()) != std::string::npos,
                  "a read impression reports its revenue");
    return 0;
}
