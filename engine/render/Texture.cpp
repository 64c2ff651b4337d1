/*
 * Keeps a process-wide list of images, each with a version number and a short log of what changed
 * at which version. Register appends an entry, and its index becomes the texture's id. Both
 * MarkChanged overloads raise the version and log either a rectangle or the whole image. A reader
 * that remembers the version it last saw passes it to ChangedSince, which folds the later log
 * entries into one box to copy.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// The parts changed by the latest versions, so an upload can take only those.
constexpr std::size_t KeptChanges = 256;

struct Change {
    std::uint64_t version;            // the version the change made
    std::optional<TexelRect> pixels;  // none: the whole image
};

struct Entry {
    std::shared_ptr<Image> image;
    std::string name;
    std::uint64_t version = 1;
    std::deque<Change> changes;
};

// Textures live for the whole process: fonts and the game's art register theirs once.
std::vector<Entry>& Registry() {
    // The white image goes in first so that it gets index 0, the value of WhiteTexture.
    static std::vector<Entry> entries = [] {
        std::vector<Entry> initial;
        initial.push_back({std::make_shared<Image>(1, 1, Color::White()), "white", 1, {}});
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
    entries.push_back({std::move(image), std::move(name), 1, {}});
    return static_cast<TextureId>(entries.size() - 1);
}

const Image* Textures::Get(TextureId id) {
    // An unknown id gives null here, while the methods that go through At throw.
    return id < Registry().size() ? Registry()[id].image.get() : nullptr;
}

const std::string& Textures::Name(TextureId id) {
    return At(id).name;
}

void Textures::MarkChanged(TextureId id) {
    Entry& entry = At(id);
    // The version rises before it is logged, so the first mark on a new texture is version 2 and
    // the newest log entry carries the entry's current version.
    entry.changes.push_back({++entry.version, std::nullopt});
    if (entry.changes.size() > KeptChanges) entry.changes.pop_front();
}

void Textures::MarkChanged(TextureId id, const TexelRect& pixels) {
    Entry& entry = At(id);
    entry.changes.push_back({++entry.version, pixels});
    if (entry.changes.size() > KeptChanges) entry.changes.pop_front();
}

std::optional<TexelRect> Textures::ChangedSince(TextureId id, std::uint64_t version) {
    const Entry& entry = At(id);
    // An empty rectangle means nothing to copy; it is distinct from nullopt, which means copy the
    // whole image.
    if (version >= entry.version) return TexelRect{};
    // The marks must reach back to the change right after `version`.
    if (entry.changes.empty() || entry.changes.front().version > version + 1) return std::nullopt;
    // The log holds at least one newer change at this point, so these extremes are replaced. Marks
    // {0,0,4,4} and {10,2,3,3} give x 0 to 13 and y 0 to 5, returned as {0,0,13,5}.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const Change& change : entry.changes) {
        if (change.version <= version) continue;
        if (!change.pixels) return std::nullopt;
        x0 = std::min(x0, change.pixels->x), y0 = std::min(y0, change.pixels->y);
        x1 = std::max(x1, change.pixels->x + change.pixels->width);
        y1 = std::max(y1, change.pixels->y + change.pixels->height);
    }
    return TexelRect{x0, y0, x1 - x0, y1 - y0};
}

TextureId Textures::Count() {
    return static_cast<TextureId>(Registry().size());
}

std::uint64_t Textures::Version(TextureId id) {
    return At(id).version;
}

}  // namespace engine
