// The window's renderer and the headless one, both drawing through SdlCanvas.
#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlCanvas.h"

namespace engine {
namespace {

class WindowRenderer : public Renderer {
public:
    explicit WindowRenderer(SDL_Window* window) {
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) {
            Log::Warning(std::string("No hardware renderer (") + SDL_GetError() + "), drawing in software");
            renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer_)
            throw std::runtime_error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        const bool hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        Log::Info(std::string("Renderer: ") + info.name +
                  (hardware ? " (hardware accelerated)" : " (software)"));
        canvas_ = std::make_unique<SdlCanvas>(renderer_);
    }
    ~WindowRenderer() override {
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
    }

    Vector2Int size() const override {
        Vector2Int size;
        SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
        return size;
    }

    void Draw(const DrawList& list, Color background) override {
        canvas_->Draw(list, background, size());
        drawn_ = true;
    }

    std::optional<Image> Capture() override {
        if (!drawn_) return std::nullopt;
        return canvas_->ReadFrame();
    }

    void Present() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (drawn_) {
            SDL_SetTextureBlendMode(canvas_->frame(), SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, canvas_->frame(), nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    bool drawn_ = false;
};

// Keeps the last list; pixels are made only when somebody asks for them.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int width, int height) : size_(std::max(width, 1), std::max(height, 1)) {}
    ~HeadlessRenderer() override {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    Vector2Int size() const override { return size_; }

    void Draw(const DrawList& list, Color background) override {
        list_ = list;
        background_ = background;
        drawn_ = true;
    }

    std::optional<Image> Capture() override {
        if (!drawn_) return std::nullopt;
        EnsureSoftwareRenderer();
        canvas_->Draw(list_, background_, size_);
        return canvas_->ReadFrame();
    }

    void Present() override {}

private:
    void EnsureSoftwareRenderer() {
        if (canvas_) return;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_)
            throw std::runtime_error(std::string("Cannot make the capture surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_)
            throw std::runtime_error(std::string("Cannot make the software renderer: ") + SDL_GetError());
        canvas_ = std::make_unique<SdlCanvas>(renderer_);
    }

    Vector2Int size_;
    DrawList list_;
    Color background_;
    bool drawn_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window) {
    return std::make_unique<WindowRenderer>(window);
}

std::unique_ptr<Renderer> MakeHeadlessRenderer(int width, int height) {
    return std::make_unique<HeadlessRenderer>(width, height);
}

}  // namespace engine
