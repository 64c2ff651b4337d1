#pragma once
// A loaded text asset: its address (file name) and its whole text.
#include <memory>
#include <string>

namespace engine {

struct TextAsset {
    std::string name;
    std::string text;
};

using TextAssetPtr = std::shared_ptr<const TextAsset>;

}  // namespace engine
