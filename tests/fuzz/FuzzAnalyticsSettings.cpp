// The analytics settings file "analytics.json" of the data folder: whatever it holds, the key is
// read or refused, and the service activates only with a key of its form.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    ::unsetenv(engine::Analytics::ApiKeyVariable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::EmptyScratchFolder();
    fuzz::WriteFile(folder / engine::Analytics::SettingsFileName, fuzz::Text(data, size));
    engine::Runtime runtime(engine::RuntimeOptions{.dataFolder = folder, .assetsFolder = {}, .seed = 1});
    const std::string key = engine::Analytics::ConfiguredApiKey();
    engine::Analytics::Activate(engine::AnalyticsConfig(key));
    fuzz::Require(engine::Analytics::IsActive() == engine::Analytics::IsValidApiKey(key),
                  "the service activates exactly with a key of its form");
    if (engine::Analytics::IsActive()) {
        const std::string record = fuzz::ReadFile(folder / engine::Analytics::FileName);
        fuzz::Require(record.find(key) == std::string::npos, "the key stays out of the record");
    }
    return 0;
}
