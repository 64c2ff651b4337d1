// The save document: a text is either refused with JsonReadError or read; what is read is written,
// read and written again, and both writes are the same text (nothing drifts from save to save).
#include <cstdlib>
#include <ctime>

#include "FuzzSupport.h"
#include "Levels/PlayerSaveData.h"
#include "engine/storage/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    // Offsets with seconds and a daylight-saving change: the hardest zone for saved dates.
    ::setenv("TZ", "LMT-2:30:17DST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlayerSaveData read;
    try {
        read = FromJson(fuzz::Text(data, size));
    } catch (const engine::JsonReadError&) {
        return 0;
    }
    const std::string written = ToJson(read);
    PlayerSaveData again;
    try {
        again = FromJson(written);
    } catch (const engine::JsonReadError&) {
        fuzz::Require(false, "what the game writes, it reads back");
    }
    fuzz::Require(ToJson(again) == written, "a document read and written again stays the same text");
    return 0;
}
