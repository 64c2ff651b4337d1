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
// Tinted copies at least this large are baked rather than tinted on every frame.
constexpr int BakedArea = 64 * 64;
// Pixels of new copies the Software way bakes in one frame beyond the first copy: a screen that
// comes in at once is baked over a few frames, its other copies drawn plainly meanwhile.
constexpr long BakeBudget = 256 * 1024;
// Opacity is remembered per texture part; beyond this many parts the memory starts afresh.
constexpr std::size_t MaxOpaqueEntries = 4096;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void Check(int result, const char* what) {
    if (result != 0) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Drawing drawing, Uint32 pixelFormat)
    : renderer_(renderer),
      drawing_(drawing),
      // Elsewhere every texture, target and the frame hold RGBA bytes like Image, so uploads and
      // captures are plain copies. In software the frame and the blur's targets take the window's
      // format and textures the one with alpha that SDL's blitters blend fastest onto it.
      pixelFormat_(drawing == Drawing::Software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32),
      frameFormat_(drawing == Drawing::Software ? pixelFormat : Uint32(SDL_PIXELFORMAT_RGBA32)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() {
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    for (auto& [key, texture] : targets_) SDL_DestroyTexture(texture);
    for (auto& [key, copy] : baked_) SDL_DestroyTexture(copy.texture);
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlCanvas::EnsureFrame(Vector2Int size) {
    if (frame_ && size.x == size_.x && size.y == size_.y) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_TARGET, std::max(size.x, 1),
                               std::max(size.y, 1));
    if (!frame_) throw std::runtime_error(std::string("Cannot make the frame texture: ") + SDL_GetError());
    size_ = size;
}

void SdlCanvas::Draw(const DrawList& list, Color background, Vector2Int size) {
    EnsureFrame(size);
    ++frameNumber_;
    bakedThisFrame_ = 0;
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
    DropUnusedBaked();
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
        uploaded.version = 0;
        // Textures that need converting are locked and converted into, rather than converted
        // into a buffer and copied from it.
        const int access = pixelFormat_ == SDL_PIXELFORMAT_RGBA32 ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING;
        uploaded.texture = SDL_CreateTexture(renderer_, pixelFormat_, access, image->width(), image->height());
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
    // A texture uploaded before takes only what changed since (a glyph atlas's new glyphs).
    TexelRect part{0, 0, image->width(), image->height()};
    if (uploaded.version != 0)
        if (const auto changed = Textures::ChangedSince(id, uploaded.version)) part = *changed;
    Upload(uploaded.texture, *image, part);
    uploaded.version = version;
    return uploaded.texture;
}

void SdlCanvas::Upload(SDL_Texture* texture, const Image& image, const TexelRect& part) {
    const int x0 = std::clamp(part.x, 0, image.width()), y0 = std::clamp(part.y, 0, image.height());
    const int x1 = std::clamp(part.x + part.width, x0, image.width());
    const int y1 = std::clamp(part.y + part.height, y0, image.height());
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    const int pitch = image.width() * 4;
    const std::uint8_t* first = image.pixels().data() + std::size_t(y0) * pitch + std::size_t(x0) * 4;
    if (pixelFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, &rect, first, pitch);
        return;
    }
    void* pixels = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(texture, &rect, &pixels, &lockedPitch) != 0) {
        Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
        return;
    }
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, first, pitch, pixelFormat_, pixels, lockedPitch);
    SDL_UnlockTexture(texture);
}

void SdlCanvas::DrawTriangles(const DrawCommand& command) {
    if (command.indexCount < 3 || !SetClip(command)) return;
    SDL_Texture* texture = TextureFor(command.texture);
    if (software_ && drawing_ != Drawing::Accelerated) return DrawTrianglesInSoftware(command, texture);
    if (software_) return DrawEachTriangle(texture, indices_.data() + command.firstIndex, int(command.indexCount));
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()),
                       indices_.data() + command.firstIndex, int(command.indexCount));
}

// SDL's software renderer draws two triangles of one call that make an upright rectangle as a copy,
// mirrored where their texture is turned by a quarter (a capsule running up or down); one at a
// time they are drawn as triangles.
void SdlCanvas::DrawEachTriangle(SDL_Texture* texture, const int* indices, int count) {
    for (int i = 0; i + 3 <= count; i += 3)
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices + i, 3);
}

void SdlCanvas::DrawTrianglesInSoftware(const DrawCommand& command, SDL_Texture* texture) {
    const int* indices = indices_.data() + command.firstIndex;
    const int count = int(command.indexCount) / 3 * 3;
    int pending = 0;  // triangles waiting to be drawn as triangles, in order
    auto flush = [&](int end) {
        DrawEachTriangle(texture, indices + end - pending, pending);
        pending = 0;
    };
    for (int i = 0; i < count;) {
        if (i + 6 <= count)
            if (auto quad = AsQuad(indices + i)) {
                flush(i);
                DrawQuad(command, texture, *quad);
                i += 6;
                continue;
            }
        pending += 3;
        i += 3;
    }
    flush(count);
}

std::optional<SdlCanvas::Quad> SdlCanvas::AsQuad(const int* six) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 6; ++i) {
        const SDL_FPoint p = vertices_[six[i]].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return std::nullopt;
    const SDL_Vertex& first = vertices_[six[0]];
    Quad quad{};
    quad.color = first.color;
    float u[2] = {NAN, NAN}, v[2] = {NAN, NAN};
    int corners[2] = {0, 0};  // the corners each triangle uses, as bits
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& vertex = vertices_[six[i]];
        const bool right = vertex.position.x == x1, bottom = vertex.position.y == y1;
        if ((!right && vertex.position.x != x0) || (!bottom && vertex.position.y != y0)) return std::nullopt;
        const SDL_Color c = vertex.color;
        if (c.r != quad.color.r || c.g != quad.color.g || c.b != quad.color.b || c.a != quad.color.a)
            return std::nullopt;
        // Texture coordinates must follow the corners: u with x, v with y.
        float& ue = u[right];
        float& ve = v[bottom];
        if (std::isnan(ue)) ue = vertex.tex_coord.x;
        if (std::isnan(ve)) ve = vertex.tex_coord.y;
        if (ue != vertex.tex_coord.x || ve != vertex.tex_coord.y) return std::nullopt;
        corners[i / 3] |= 1 << (int(right) + 2 * int(bottom));
    }
    // Each triangle takes three corners, and the two leave out opposite ones: together one rectangle.
    auto missing = [](int bits) {
        for (int c = 0; c < 4; ++c)
            if (bits == (15 & ~(1 << c))) return c;
        return -1;
    };
    const int a = missing(corners[0]), b = missing(corners[1]);
    if (a < 0 || b < 0 || (a ^ b) != 3) return std::nullopt;
    // A nine-slice whose borders meet has a middle of no texels: it stretches the one texel where
    // they meet, which the copy below takes.
    if (!(u[0] <= u[1]) || !(v[0] <= v[1])) return std::nullopt;
    const int left = int(std::lround(x0)), top = int(std::lround(y0));
    quad.destination = {left, top, int(std::lround(x1)) - left, int(std::lround(y1)) - top};
    quad.uv = {u[0], v[0], u[1], v[1]};
    return quad;
}

void SdlCanvas::DrawQuad(const DrawCommand& command, SDL_Texture* texture, const Quad& quad) {
    if (quad.destination.w <= 0 || quad.destination.h <= 0) return;
    const SDL_Color c = quad.color;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &quad.destination);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const int sx = int(std::lround(quad.uv.x * width)), sy = int(std::lround(quad.uv.y * height));
    SDL_Rect source{sx, sy, int(std::lround(quad.uv.w * width)) - sx,
                    int(std::lround(quad.uv.h * height)) - sy};
    if (source.w <= 0) source = {std::min(sx, width - 1), source.y, 1, source.h};
    if (source.h <= 0) source = {source.x, std::min(sy, height - 1), source.w, 1};
    SDL_Texture* drawn = texture;
    SDL_Color mod = c;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const bool scaled = source.w != quad.destination.w || source.h != quad.destination.h;
    const bool large = quad.destination.w * quad.destination.h >= BakedArea;
    SDL_Texture* baked = Baked(command, texture, source, quad.destination.w, quad.destination.h, c,
                               [&](bool steady) { return ShouldBake(scaled, tinted, large, steady); });
    const bool opaque = drawing_ == Drawing::Software && c.a == 255 && IsOpaque(command.texture, source);
    if (baked) {
        drawn = baked;
        source = {0, 0, quad.destination.w, quad.destination.h};
        mod = {255, 255, 255, 255};
    }
    SDL_SetTextureBlendMode(drawn, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(drawn, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(drawn, mod.a);
    // A scaled copy waiting for its bake is drawn with the nearest texels: SDL's linear scaling
    // of a blended copy goes through scratch surfaces of its own, as costly as the bake.
    const bool waiting = !baked && scaled;
    if (waiting) SDL_SetTextureScaleMode(drawn, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, drawn, &source, &quad.destination);
    if (waiting) SDL_SetTextureScaleMode(drawn, SDL_ScaleModeLinear);
}

// Scaled copies are baked at once: the software blitter filters them linearly only that way. The
// reference bakes large tinted copies too; the Software way every tint the last frame drew too,
// so a fade, whose tint changes every frame, is tinted while it is drawn instead.
bool SdlCanvas::ShouldBake(bool scaled, bool tinted, bool large, bool steady) const {
    if (scaled) return true;
    if (!tinted) return false;
    return drawing_ == Drawing::Software ? steady : large;
}

// A copy of part of a texture at the size drawn, tinted, made with linear filtering and kept
// while frames use it.
template <class Decide>
SDL_Texture* SdlCanvas::Baked(const DrawCommand& command, SDL_Texture* texture, const SDL_Rect& source,
                              int width, int height, SDL_Color tint, Decide&& bake) {
    const std::uint32_t packed =
        std::uint32_t(tint.r) << 24 | std::uint32_t(tint.g) << 16 | std::uint32_t(tint.b) << 8 | tint.a;
    const BakedKey key{command.texture, Textures::Version(command.texture),
                       source.x,        source.y,
                       source.w,        source.h,
                       width,           height,
                       packed};
    BakedCopy& copy = baked_[key];
    const bool steady = copy.lastFrame == frameNumber_ - 1;
    copy.lastFrame = frameNumber_;
    if (copy.texture) return copy.texture;
    if (!bake(steady)) return nullptr;
    const long area = long(width) * height;
    if (drawing_ == Drawing::Software && bakedThisFrame_ > 0 && bakedThisFrame_ + area > BakeBudget) return nullptr;
    bakedThisFrame_ += area;
    copy.texture = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy.texture) throw std::runtime_error(std::string("Cannot scale a texture: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, copy.texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer_, texture, &source, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, frame_);
    SetClip(command);
    return copy.texture;
}

bool SdlCanvas::IsOpaque(TextureId id, const SDL_Rect& source) {
    const Image* image = id == WhiteTexture ? nullptr : Textures::Get(id);
    if (!image) return id == WhiteTexture;
    // Glyph atlases change version as they grow; old entries are dropped now and then.
    if (opaque_.size() > MaxOpaqueEntries) opaque_.clear();
    const auto [entry, added] = opaque_.try_emplace(
        OpaqueKey{id, Textures::Version(id), source.x, source.y, source.w, source.h}, true);
    if (!added) return entry->second;
    const int x0 = std::max(0, source.x), x1 = std::min(image->width(), source.x + source.w);
    const int y0 = std::max(0, source.y), y1 = std::min(image->height(), source.y + source.h);
    const auto& pixels = image->pixels();
    for (int y = y0; y < y1 && entry->second; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[(std::size_t(y) * image->width() + x) * 4 + 3] != 255) {
                entry->second = false;
                break;
            }
    return entry->second;
}

void SdlCanvas::DropUnusedBaked() {
    for (auto it = baked_.begin(); it != baked_.end();) {
        if (it->second.lastFrame == frameNumber_) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = baked_.erase(it);
    }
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
        SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) throw std::runtime_error(std::string("Cannot make a blur target: ") + SDL_GetError());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    targets_.emplace(key, texture);
    return texture;
}

void SdlCanvas::Copy(SDL_Texture* from, SDL_Texture* to, SDL_Color tint) {
    SDL_SetRenderTarget(renderer_, to);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
    SDL_SetTextureColorMod(from, 255, 255, 255);
}

// Halves the region step by step down to one texel a radius, then doubles it back with linear
// filtering: every step averages, so the result is a smooth blur whose width follows the radius.
// The tint is applied on the smallest image, where it costs least. `intoFrame` stops at half size:
// the caller's scaled copy into the frame is the last doubling, one full-size pass fewer.
SDL_Texture* SdlCanvas::BlurRegion(const SDL_Rect& region, float radius, SDL_Color tint, bool intoFrame) {
    const int steps = radius > 1 ? int(std::ceil(std::log2(radius))) : 0;
    const int last = intoFrame && steps > 0 ? 1 : 0;
    std::vector<SDL_Texture*> chain;
    chain.push_back(last == 0 ? Target(region.w, region.h, 0) : nullptr);
    for (int i = 1; i <= steps; ++i) {
        const float factor = std::min(std::exp2(float(i)), radius);
        chain.push_back(Target(std::max(1, int(std::lround(region.w / factor))),
                               std::max(1, int(std::lround(region.h / factor))), i));
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_SetRenderTarget(renderer_, chain[steps > 0 ? 1 : 0]);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    // The tint goes on here when no copy between the smaller images follows.
    const SDL_Color first = steps == last ? tint : white;
    SDL_SetTextureColorMod(frame_, first.r, first.g, first.b);
    SDL_RenderCopy(renderer_, frame_, &region, nullptr);
    SDL_SetTextureColorMod(frame_, 255, 255, 255);
    for (int i = 1; i < steps; ++i) Copy(chain[i], chain[i + 1], white);
    for (int i = steps; i > last; --i) Copy(chain[i], chain[i - 1], i == steps ? tint : white);
    return chain[last];
}

// The half-size blur of `region` enlarged into the frame under `box`: the texels that cover the
// box, scaled back up with linear filtering, clipped to the box.
void SdlCanvas::CopyBlurIntoFrame(SDL_Texture* half, const SDL_Rect& region, const SDL_FRect& box) {
    int width = 0, height = 0;
    SDL_QueryTexture(half, nullptr, nullptr, &width, &height);
    const float sx = float(width) / region.w, sy = float(height) / region.h;
    const int x0 = std::max(0, int(std::floor((box.x - region.x) * sx)));
    const int y0 = std::max(0, int(std::floor((box.y - region.y) * sy)));
    const int x1 = std::min(width, int(std::ceil((box.x + box.w - region.x) * sx)));
    const int y1 = std::min(height, int(std::ceil((box.y + box.h - region.y) * sy)));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect clip{int(std::lround(box.x)), int(std::lround(box.y)), int(std::lround(box.w)),
                  int(std::lround(box.h))};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect current;
        SDL_RenderGetClipRect(renderer_, &current);
        if (!SDL_IntersectRect(&clip, &current, &clip)) return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    const SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
    const SDL_FRect destination{region.x + x0 / sx, region.y + y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy};
    SDL_RenderCopyF(renderer_, half, &source, &destination);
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
    const SDL_Color tint = ToSdl(command.blurTint);
    SDL_Texture* blurred = BlurRegion(region, radius, tint, drawing_ != Drawing::Reference);
    int blurredWidth = 0;
    SDL_QueryTexture(blurred, nullptr, nullptr, &blurredWidth, nullptr);

    SDL_SetRenderTarget(renderer_, frame_);
    if (!SetClip(command)) return;
    SDL_SetTextureBlendMode(blurred, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(blurred, tint.a);
    const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
    if (IsAxisAligned(command, box) && blurredWidth != region.w) {
        CopyBlurIntoFrame(blurred, region, box);
    } else if (IsAxisAligned(command, box)) {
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

void SdlCanvas::UploadAll() {
    for (TextureId id = 1; id < Textures::Count(); ++id) TextureFor(id);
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
