#pragma once
// The drawing code that the window and the headless renderer share: a DrawList drawn with an
// SDL_Renderer into a frame texture, so a captured frame is the frame the window shows.
#include <SDL.h>

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Draws the frame into the frame texture, which is left as the render target.
    void Draw(const DrawList& list, Color background, Vector2Int size);
    // The frame texture, or null before the first frame.
    SDL_Texture* frame() const { return frame_; }
    Image ReadFrame();

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };

    void EnsureFrame(Vector2Int size);
    SDL_Texture* TextureFor(TextureId id);
    SDL_Texture* Target(int width, int height, int slot);
    void ConvertVertices(const DrawList& list);
    void DrawTriangles(const DrawCommand& command);
    void DrawBlur(const DrawCommand& command);
    SDL_Texture* BlurRegion(const SDL_Rect& region, float radius);
    void Copy(SDL_Texture* from, SDL_Texture* to);
    bool IsAxisAligned(const DrawCommand& command, const SDL_FRect& box) const;
    // Applies the command's scissor; false when it leaves nothing to draw.
    bool SetClip(const DrawCommand& command);

    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;
    Vector2Int size_;
    std::unordered_map<TextureId, Uploaded> textures_;
    // Scratch targets of the blur, by size and place in the chain.
    std::map<std::tuple<int, int, int>, SDL_Texture*> targets_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
