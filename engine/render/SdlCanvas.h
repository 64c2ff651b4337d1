#pragma once
// The drawing code that the window and the headless renderer share: a DrawList drawn with an
// SDL_Renderer into a frame texture, so a captured frame is the frame the window shows. The
// Drawing chosen decides the pixel format and which shortcuts are taken.
#include <SDL.h>

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlCanvas {
public:
    // `pixelFormat` is the format of the frame the Software way draws (the window's, so showing
    // it needs no conversion); the other ways keep Image's RGBA bytes.
    SdlCanvas(SDL_Renderer* renderer, Drawing drawing, Uint32 pixelFormat = SDL_PIXELFORMAT_RGBA32);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Draws the frame into the frame texture, which is left as the render target.
    void Draw(const DrawList& list, Color background, Vector2Int size);
    // The frame texture, or null before the first frame.
    SDL_Texture* frame() const { return frame_; }
    Image ReadFrame();
    // Uploads every registered texture that is not uploaded in its current version.
    void UploadAll();

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };

    void EnsureFrame(Vector2Int size);
    SDL_Texture* TextureFor(TextureId id);
    void Upload(SDL_Texture* texture, const Image& image, const TexelRect& part);
    SDL_Texture* Target(int width, int height, int slot);
    void ConvertVertices(const DrawList& list);
    void DrawTriangles(const DrawCommand& command);
    // The software renderer: plain rectangles are filled and copied as such, which is many
    // times faster than its textured triangles and filters scaled images linearly.
    struct Quad {
        SDL_Rect destination;
        SDL_FRect uv;  // left, top, right, bottom
        SDL_Color color;
    };
    std::optional<Quad> AsQuad(const int* six) const;
    void DrawTrianglesInSoftware(const DrawCommand& command, SDL_Texture* texture);
    void DrawEachTriangle(SDL_Texture* texture, const int* indices, int count);
    void DrawQuad(const DrawCommand& command, SDL_Texture* texture, const Quad& quad);
    // The kept copy of the source at that size and tint; made now when there is none and
    // bake(whether the last frame drew it too) says so, else null.
    template <class Decide>
    SDL_Texture* Baked(const DrawCommand& command, SDL_Texture* texture, const SDL_Rect& source, int width,
                       int height, SDL_Color tint, Decide&& bake);
    bool ShouldBake(bool scaled, bool tinted, bool large, bool steady) const;
    // Whether every texel of the source is opaque (the texture's image says, once per version).
    bool IsOpaque(TextureId id, const SDL_Rect& source);
    void DropUnusedBaked();
    void DrawBlur(const DrawCommand& command);
    // The chain of ever smaller copies of the region; the tinted blur is the first entry, or the
    // second (half size) when `intoFrame` leaves the last enlargement to the caller.
    SDL_Texture* BlurRegion(const SDL_Rect& region, float radius, SDL_Color tint, bool intoFrame);
    void CopyBlurIntoFrame(SDL_Texture* half, const SDL_Rect& region, const SDL_FRect& box);
    void Copy(SDL_Texture* from, SDL_Texture* to, SDL_Color tint);
    bool IsAxisAligned(const DrawCommand& command, const SDL_FRect& box) const;
    // Applies the command's scissor; false when it leaves nothing to draw.
    bool SetClip(const DrawCommand& command);

    struct BakedCopy {
        SDL_Texture* texture = nullptr;
        int lastFrame = 0;
    };
    using BakedKey = std::tuple<TextureId, std::uint64_t, int, int, int, int, int, int, std::uint32_t>;
    using OpaqueKey = std::tuple<TextureId, std::uint64_t, int, int, int, int>;

    SDL_Renderer* renderer_;
    Drawing drawing_;
    Uint32 pixelFormat_;
    Uint32 frameFormat_;
    bool software_ = false;
    std::map<OpaqueKey, bool> opaque_;
    int frameNumber_ = 0;
    long bakedThisFrame_ = 0;  // pixels of copies baked in this frame
    std::map<BakedKey, BakedCopy> baked_;
    SDL_Texture* frame_ = nullptr;
    Vector2Int size_;
    std::unordered_map<TextureId, Uploaded> textures_;
    // Scratch targets of the blur, by size and place in the chain.
    std::map<std::tuple<int, int, int>, SDL_Texture*> targets_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
