#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

// The window path on SDL's dummy video driver: no display needed, same drawing code.
TEST(WindowRendererTest, DrawsIntoTheWindowsFrameAndPresents) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 32, 24, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = engine::MakeWindowRenderer(window);
        EXPECT_EQ(renderer->size(), engine::Vector2Int(32, 24));
        EXPECT_FALSE(renderer->Capture().has_value());
        engine::DrawList list;
        const engine::Color red(1, 0, 0, 1);
        for (auto p :
             {engine::Vector2(0, 0), engine::Vector2(16, 0), engine::Vector2(16, 24), engine::Vector2(0, 24)})
            list.vertices.push_back({p, red, {0, 0}});
        list.indices = {0, 1, 2, 0, 2, 3};
        engine::DrawCommand command;
        command.indexCount = 6;
        list.commands.push_back(command);
        renderer->Draw(list, engine::Color::Black());
        renderer->Present();
        const auto frame = renderer->Capture();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->GetPixel(4, 12), red);
        EXPECT_EQ(frame->GetPixel(28, 12), engine::Color::Black());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
