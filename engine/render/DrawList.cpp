/*
 * Tells whether two draw lists would give the same picture. SameDrawing compares geometry and
 * commands but knows textures only by id, so TextureVersions has to be compared alongside it to
 * notice a texture whose pixels changed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool SameDrawing(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.texture == b.texture && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) &&
           a.blurStrength == b.blurStrength && a.blurTint == b.blurTint;
}

bool SameDrawing(const DrawList& a, const DrawList& b) {
    // Floats only, so the vertices compare bit for bit.
    static_assert(sizeof(DrawVertex) == 8 * sizeof(float));
    // The bitwise test is stricter than ==: 0.0 and −0.0 count as different. Sizes are compared
    // first, so memcmp stays within both arrays.
    return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
           std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(),
                      [](const DrawCommand& x, const DrawCommand& y) { return SameDrawing(x, y); }) &&
           (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawVertex)) == 0);
}

TextureVersions TextureVersions::Of(const DrawList& list) {
    TextureVersions versions;
    for (const auto& command : list.commands) {
        if (command.texture == WhiteTexture) continue;
        // Each texture is listed once, in order of first use: commands drawing with A, B, A give
        // A, B.
        const bool listed = std::any_of(versions.entries.begin(), versions.entries.end(),
                                        [&](const auto& entry) { return entry.first == command.texture; });
        if (!listed && Textures::Get(command.texture))
            versions.entries.emplace_back(command.texture, Textures::Version(command.texture));
    }
    return versions;
}

}  // namespace engine
