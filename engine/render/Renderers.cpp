// The window's renderer and the headless one, both drawing through SdlCanvas.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlCanvas.h"

namespace engine {
namespace {

// Whether a frame would be the last one again.
class ChangeCheck {
public:
    bool Same(const DrawList& list, Color background, Vector2Int size) const {
        return drawn_ && background == background_ && size == size_ && SameDrawing(list, list_) &&
               TextureVersions::Of(list) == versions_;
    }
    void Remember(const DrawList& list, Color background, Vector2Int size) {
        list_ = list;
        background_ = background;
        size_ = size;
        versions_ = TextureVersions::Of(list);
        drawn_ = true;
    }
    bool drawn() const { return drawn_; }
    const DrawList& list() const { return list_; }
    Color background() const { return background_; }

private:
    bool drawn_ = false;
    DrawList list_;
    Color background_;
    Vector2Int size_;
    TextureVersions versions_;
};

// Mesa's and others' GL drivers that rasterise on the CPU, slower than SDL's own software drawing.
bool IsEmulatedGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    if (!text) return false;
    std::string name(reinterpret_cast<const char*>(text));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

// Straight onto the window's own surface: SDL would otherwise try to back that surface with an
// accelerated renderer first.
SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// On a Linux desktop a GPU shows as a DRM render node or NVIDIA's device. Without either, any GL
// is emulated, and making its context alone costs more than a frame's budget many times over.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

// The GPU's renderer with vsync, unless it is missing or its GL is emulated; then SDL's software
// renderer. A renderer named in SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* OpenRenderer(SDL_Window* window) {
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(forced && *forced) && !MayHaveGpu()) {
        Log::Info("No GPU here, drawing in software");
        return SoftwareRenderer(window);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const bool gl = std::string_view(info.name).starts_with("opengl");
        if (forced && *forced) return renderer;
        if (!gl || !IsEmulatedGl()) return renderer;
        Log::Info(std::string("The ") + info.name +
                  " renderer runs on the CPU here, drawing in software instead");
        SDL_DestroyRenderer(renderer);
    } else {
        Log::Warning(std::string("No hardware renderer (") + SDL_GetError() + "), drawing in software");
    }
    return SoftwareRenderer(window);
}

class WindowRenderer : public Renderer {
public:
    explicit WindowRenderer(SDL_Window* window) {
        renderer_ = OpenRenderer(window);
        if (!renderer_)
            throw std::runtime_error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        drawing_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ? Drawing::Software : Drawing::Accelerated;
        // SDL's software renderer may say it waits for the refresh, but copying into the window
        // never does.
        vsync_ = drawing_ == Drawing::Accelerated && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Renderer: ") + info.name +
                  (drawing_ == Drawing::Accelerated ? " (hardware accelerated" : " (software") +
                  (vsync_ ? ", vsync)" : ")"));
        canvas_ = std::make_unique<SdlCanvas>(renderer_, drawing_, SDL_GetWindowPixelFormat(window));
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

    bool Draw(const DrawList& list, Color background) override {
        const Vector2Int now = size();
        if (change_.Same(list, background, now)) return false;
        canvas_->Draw(list, background, now);
        change_.Remember(list, background, now);
        return true;
    }

    std::optional<Image> Capture() override {
        if (!change_.drawn()) return std::nullopt;
        return canvas_->ReadFrame();
    }

    void Present() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (change_.drawn()) {
            SDL_SetTextureBlendMode(canvas_->frame(), SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, canvas_->frame(), nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_RenderPresent(renderer_);
    }

    void Prepare() override { canvas_->UploadAll(); }
    bool vsync() const override { return vsync_; }
    Drawing drawing() const override { return drawing_; }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    Drawing drawing_ = Drawing::Software;
    bool vsync_ = false;
    ChangeCheck change_;
};

// Keeps the last list; pixels are made only when somebody asks for them.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int width, int height, Drawing drawing)
        : size_(std::max(width, 1), std::max(height, 1)), drawing_(drawing) {}
    ~HeadlessRenderer() override {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    Vector2Int size() const override { return size_; }

    bool Draw(const DrawList& list, Color background) override {
        if (change_.Same(list, background, size_)) return false;
        change_.Remember(list, background, size_);
        return true;
    }

    std::optional<Image> Capture() override {
        if (!change_.drawn()) return std::nullopt;
        EnsureSoftwareRenderer();
        canvas_->Draw(change_.list(), change_.background(), size_);
        return canvas_->ReadFrame();
    }

    void Present() override {}
    Drawing drawing() const override { return drawing_; }

private:
    void EnsureSoftwareRenderer() {
        if (canvas_) return;
        // The Software way draws as onto a window's surface, which has no alpha.
        const Uint32 format = drawing_ == Drawing::Software ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, format);
        if (!surface_)
            throw std::runtime_error(std::string("Cannot make the capture surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_)
            throw std::runtime_error(std::string("Cannot make the software renderer: ") + SDL_GetError());
        canvas_ = std::make_unique<SdlCanvas>(renderer_, drawing_, format);
    }

    Vector2Int size_;
    Drawing drawing_;
    ChangeCheck change_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window) {
    return std::make_unique<WindowRenderer>(window);
}

std::unique_ptr<Renderer> MakeHeadlessRenderer(int width, int height, Drawing drawing) {
    return std::make_unique<HeadlessRenderer>(width, height, drawing);
}

}  // namespace engine
