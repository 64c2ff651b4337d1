#include "engine/render/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Blur radius in pixels per unit of strength on a 1920-pixel-high screen; it scales with the
// screen so a blurred panel looks the same at any resolution.
constexpr float BlurPixelsPerUnit = 6;
constexpr float ReferenceHeight = 1920;
// Sizes of blur regions change when panels move; beyond this many scratch targets start afresh.
constexpr std::size_t MaxScratchTargets = 24;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Images hold RGBA bytes; textures are ARGB words, the frame's own format, so software blits
// need no conversion.
std::vector<std::uint32_t> ToArgb(const Image& image) {
    const auto& bytes = image.pixels();
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint8_t* p = &bytes[i * 4];
        words[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return words;
}

void Check(int result, const char* what) {
    if (result != 0) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlCanvas::~SdlCanvas() {
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    for (auto& [key, texture] : targets_) SDL_DestroyTexture(texture);
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlCanvas::EnsureFrame(Vector2Int size) {
    if (frame_ && size.x == size_.x && size.y == size_.y) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               std::max(size.x, 1), std::max(size.y, 1));
    if (!frame_) throw std::runtime_error(std::string("Cannot make the frame texture: ") + SDL_GetError());
    size_ = size;
}

void SdlCanvas::Draw(const DrawList& list, Color background, Vector2Int size) {
    EnsureFrame(size);
    Check(SDL_SetRenderTarget(renderer_, frame_), "Cannot draw into the frame");
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color clear = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ConvertVertices(list);
    for (const auto& command : list.commands) {
        if (std::size_t(command.firstIndex) + command.indexCount > list.indices.size()) continue;
        if (command.kind == DrawCommand::Kind::Blur)
            DrawBlur(command);
        else
            DrawTriangles(command);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::ConvertVertices(const DrawList& list) {
    vertices_.resize(list.vertices.size());
    const float height = float(size_.y);
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        vertices_[i] = {{v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    // Indices beyond the vertices would make SDL refuse the whole command.
    indices_.resize(list.indices.size());
    for (std::size_t i = 0; i < list.indices.size(); ++i)
        indices_[i] = list.indices[i] < list.vertices.size() ? int(list.indices[i]) : 0;
}

bool SdlCanvas::SetClip(const DrawCommand& command) {
    if (!command.clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const int left = std::max(0, int(std::floor(command.clip.x)));
    const int right = std::min(size_.x, int(std::ceil(command.clip.x + command.clip.width)));
    const int bottom = std::max(0, int(std::floor(command.clip.y)));
    const int top = std::min(size_.y, int(std::ceil(command.clip.y + command.clip.height)));
    if (right <= left || top <= bottom) return false;
    const SDL_Rect rect{left, size_.y - top, right - left, top - bottom};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

SDL_Texture* SdlCanvas::TextureFor(TextureId id) {
    if (id == WhiteTexture) return nullptr;
    const Image* image = Textures::Get(id);
    if (!image || image->empty()) return nullptr;
    Uploaded& uploaded = textures_[id];
    const std::uint64_t version = Textures::Version(id);
    if (uploaded.texture && uploaded.version == version) return uploaded.texture;
    if (uploaded.texture && (uploaded.width != image->width() || uploaded.height != image->height())) {
        SDL_DestroyTexture(uploaded.texture);
        uploaded.texture = nullptr;
    }
    if (!uploaded.texture) {
        uploaded.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image->width(), image->height());
        if (!uploaded.texture) {
            Log::Error("Cannot upload the texture \"" + Textures::Name(id) + "\": " + SDL_GetError());
            textures_.erase(id);
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
        uploaded.width = image->width();
        uploaded.height = image->height();
    }
    const auto words = ToArgb(*image);
    SDL_UpdateTexture(uploaded.texture, nullptr, words.data(), image->width() * 4);
    uploaded.version = version;
    return uploaded.texture;
}

void SdlCanvas::DrawTriangles(const DrawCommand& command) {
    if (command.indexCount < 3 || !SetClip(command)) return;
    SDL_RenderGeometry(renderer_, TextureFor(command.texture), vertices_.data(), int(vertices_.size()),
                       indices_.data() + command.firstIndex, int(command.indexCount));
}

SDL_Texture* SdlCanvas::Target(int width, int height, int slot) {
    const auto key = std::make_tuple(width, height, slot);
    auto found = targets_.find(key);
    if (found != targets_.end()) return found->second;
    if (targets_.size() >= MaxScratchTargets) {
        for (auto& [unused, texture] : targets_) SDL_DestroyTexture(texture);
        targets_.clear();
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) throw std::runtime_error(std::string("Cannot make a blur target: ") + SDL_GetError());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    targets_.emplace(key, texture);
    return texture;
}

void SdlCanvas::Copy(SDL_Texture* from, SDL_Texture* to) {
    SDL_SetRenderTarget(renderer_, to);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
}

// Halves the region step by step down to one texel a radius, then doubles it back with linear
// filtering: every step averages, so the result is a smooth blur whose width follows the radius.
SDL_Texture* SdlCanvas::BlurRegion(const SDL_Rect& region, float radius) {
    const int steps = radius > 1 ? int(std::ceil(std::log2(radius))) : 0;
    std::vector<SDL_Texture*> chain;
    chain.push_back(Target(region.w, region.h, 0));
    for (int i = 1; i <= steps; ++i) {
        const float factor = std::min(std::exp2(float(i)), radius);
        chain.push_back(Target(std::max(1, int(std::lround(region.w / factor))),
                               std::max(1, int(std::lround(region.h / factor))), i));
    }
    SDL_SetRenderTarget(renderer_, chain[steps > 0 ? 1 : 0]);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, &region, nullptr);
    for (int i = 1; i < steps; ++i) Copy(chain[i], chain[i + 1]);
    for (int i = steps; i > 0; --i) Copy(chain[i], chain[i - 1]);
    return chain[0];
}

void SdlCanvas::DrawBlur(const DrawCommand& command) {
    if (command.indexCount < 3 || command.blurStrength <= 0) return;
    const float radius = command.blurStrength * BlurPixelsPerUnit * size_.y / ReferenceHeight;
    // The quad's box on the frame, widened by the radius so the edge samples what lies beside it.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
        const SDL_FPoint p = vertices_[indices_[command.firstIndex + i]].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const int pad = int(std::ceil(radius));
    const int left = std::max(0, int(std::floor(x0)) - pad), top = std::max(0, int(std::floor(y0)) - pad);
    const int right = std::min(size_.x, int(std::ceil(x1)) + pad);
    const int bottom = std::min(size_.y, int(std::ceil(y1)) + pad);
    if (right - left < 2 || bottom - top < 2) return;
    const SDL_Rect region{left, top, right - left, bottom - top};
    SDL_Texture* blurred = BlurRegion(region, radius);

    SDL_SetRenderTarget(renderer_, frame_);
    if (!SetClip(command)) return;
    const SDL_Color tint = ToSdl(command.blurTint);
    SDL_SetTextureBlendMode(blurred, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(blurred, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(blurred, tint.a);
    const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
    if (IsAxisAligned(command, box)) {
        // A plain copy: the software renderer's textured triangles would show their seam.
        const SDL_Rect source{int(std::lround(x0)) - left, int(std::lround(y0)) - top,
                              int(std::lround(box.w)), int(std::lround(box.h))};
        SDL_RenderCopyF(renderer_, blurred, &source, &box);
    } else {
        std::vector<SDL_Vertex> quad;
        std::vector<int> indices;
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            const SDL_FPoint p = vertices_[indices_[command.firstIndex + i]].position;
            quad.push_back({p, {255, 255, 255, 255}, {(p.x - left) / region.w, (p.y - top) / region.h}});
            indices.push_back(int(i));
        }
        SDL_RenderGeometry(renderer_, blurred, quad.data(), int(quad.size()), indices.data(),
                           int(indices.size()));
    }
    SDL_SetTextureColorMod(blurred, 255, 255, 255);
    SDL_SetTextureAlphaMod(blurred, 255);
}

bool SdlCanvas::IsAxisAligned(const DrawCommand& command, const SDL_FRect& box) const {
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
        const SDL_FPoint p = vertices_[indices_[command.firstIndex + i]].position;
        if (!(near(p.x, box.x) || near(p.x, box.x + box.w)) ||
            !(near(p.y, box.y) || near(p.y, box.y + box.h)))
            return false;
    }
    return command.indexCount == 6;
}

Image SdlCanvas::ReadFrame() {
    Image image(size_.x, size_.y);
    if (!frame_) return image;
    SDL_SetRenderTarget(renderer_, frame_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(),
                             size_.x * 4) != 0)
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    return image;
}

}  // namespace engine
