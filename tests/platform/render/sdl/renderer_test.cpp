// Drawing through the software renderer: how much the renderer keeps.

#include "platform/render/sdl/renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/pixel_image.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Plain cards, quick to make at any size.
SpriteLibrary& cards() {
    static SpriteLibrary lib;
    static const bool filled = [] {
        for (int i = 0; i < 8; ++i)
            lib.add("card" + std::to_string(i), [](PixelImage& img) { img.clear({0.4f, 0.5f, 0.6f, 1.0f}); });
        return true;
    }();
    (void)filled;
    return lib;
}

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// A canvas with one picture and one label, whose sizes the test changes as a
// window resize changes every size on screen.
struct Resizing {
    test::TestEngine t;
    UiImage* image = nullptr;
    UiText* label = nullptr;
    Resizing() {
        t.load("S", [this](Scene& s) {
            SceneObject& canvas = s.addRoot("Canvas");
            canvas.add<Canvas>();
            SceneObject& o = canvas.addChild("Picture");
            o.setLocalPosition({640, 360, 0});
            image = &o.add<UiImage>();
            image->sprite = {"card0"};
            SceneObject& l = canvas.addChild("Label");
            l.setLocalPosition({640, 100, 0});
            label = &l.add<UiText>();
            label->text = "DISTANCE COVERED: 120M";
            label->size = {1200, 400};
        });
        t.frames(1);
    }
};

TEST(Renderer, TexturesStayWithinTheBudgetOverManySizes) {
    Target target;
    Resizing scene;
    Renderer r(target.renderer, scene.t.log, cards());
    size_t largest = 0;
    for (int i = 0; i < 80; ++i) {
        // From 1 to about 2 MiB of picture a size, a new size every frame.
        scene.image->size = {640.0f + 4 * i, 360.0f + 3 * i};
        scene.label->fontSize = 20.0f + static_cast<float>(i);
        r.draw(*scene.t.engine.scene());
        largest = std::max(largest, r.textureBytes());
        EXPECT_LE(r.text().pictureBytes(), TextCache::kPictureBudgetBytes + (1u << 20)) << i;
        EXPECT_LE(r.text().openFonts(), TextCache::kMaxFonts) << i;
    }
    // What one frame draws comes on top of the budget.
    EXPECT_LE(largest, r.textureBudget() + (4u << 20));
    EXPECT_GT(largest, r.textureBudget() / 2) << "the sizes did pile up to the budget";
}

TEST(Renderer, WhatAFrameDrawsIsKeptEvenPastTheBudget) {
    Target target;
    test::TestEngine t;
    t.load("S", [](Scene& s) {
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        // Eight full-screen pictures of about 3.5 MiB each, all drawn every frame.
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = canvas.addChild("Card" + std::to_string(i));
            o.setLocalPosition({640, 360, 0});
            auto& im = o.add<UiImage>();
            im.sprite = {"card" + std::to_string(i)};
            im.size = {1280, 720};
        }
    });
    t.frames(1);
    Renderer r(target.renderer, t.log, cards());
    r.draw(*t.engine.scene());
    ASSERT_GT(r.textureBytes(), r.textureBudget());
    const int made = cards().generatedCount();
    for (int i = 0; i < 10; ++i) r.draw(*t.engine.scene());
    EXPECT_EQ(cards().generatedCount(), made) << "no picture is made twice";
}

}  // namespace
}  // namespace rl
