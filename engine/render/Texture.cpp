#include "engine/render/Texture.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::shared_ptr<Image> image;
    std::string name;
    std::uint64_t version = 1;
};

// Textures live for the whole process: fonts and the game's art register theirs once.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries = [] {
        std::vector<Entry> initial;
        initial.push_back({std::make_shared<Image>(1, 1, Color::White()), "white", 1});
        return initial;
    }();
    return entries;
}

Entry& At(TextureId id) {
    auto& entries = Registry();
    if (id >= entries.size()) throw std::out_of_range("No texture with id " + std::to_string(id));
    return entries[id];
}

}  // namespace

TextureId Textures::Register(std::shared_ptr<Image> image, std::string name) {
    if (!image) throw std::invalid_argument("Texture \"" + name + "\" has no image");
    auto& entries = Registry();
    entries.push_back({std::move(image), std::move(name), 1});
    return static_cast<TextureId>(entries.size() - 1);
}

const Image* Textures::Get(TextureId id) {
    return id < Registry().size() ? Registry()[id].image.get() : nullptr;
}

const std::string& Textures::Name(TextureId id) {
    return At(id).name;
}

void Textures::MarkChanged(TextureId id) {
    ++At(id).version;
}

std::uint64_t Textures::Version(TextureId id) {
    return At(id).version;
}

}  // namespace engine
