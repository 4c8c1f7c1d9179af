/*
 * Gives the desktop tests a backend that renders into memory, along with helpers to build a scene
 * and look at the result. A test opens a size, creates objects, calls Draw and then reads colours
 * from the kept picture. Positions are given in canvas units with y going up, and the letterbox of
 * the last Open turns them into window pixels with y going down. The picture is a snapshot, so
 * Draw is needed again after a change to the scene or the window size.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/GameArtwork.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/Letterbox.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/sim/AdOverlay.h"
#include "support/EngineFixture.h"

// The desktop backend drawing offscreen (software renderer, no window, no audio device).
class DesktopFixture : public EngineFixture {
protected:
    struct Rgba {
        int r = 0, g = 0, b = 0, a = 0;
        // Compares the three colour channels one by one and ignores alpha.
        bool Near(Rgba o, int tol = 3) const {
            return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
        }
        friend std::ostream& operator<<(std::ostream& os, Rgba c) {
            return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
        }
    };
    // Rounds to the nearest step, so 0.5 becomes 128, and always gives full alpha.
    static Rgba Of(Color c) {
        return {(int)std::lround(c.r * 255), (int)std::lround(c.g * 255),
                (int)std::lround(c.b * 255), 255};
    }

    void SetUp() override {
        EngineFixture::SetUp();
        Content::WireArtwork();
        AdOverlay::Reset();
        RenderSettings::skybox(nullptr);
        // At this size one canvas unit is one pixel, and there are no bars.
        Open(540, 960);
    }
    void TearDown() override {
        // The hooks go first so that no frame can call into a backend that has been shut down.
        Engine::SetInputHook(nullptr);
        Engine::SetRenderHook(nullptr);
        DesktopBackend::Shutdown();
        AdOverlay::Reset();
        RenderSettings::skybox(nullptr);
        EngineFixture::TearDown();
    }
    void Open(int w, int h, const std::string& cacheDir = "") {
        // Closing the old backend lets a test reopen at another size or with a cache. The scene
        // belongs to the engine and stays.
        DesktopBackend::Shutdown();
        DesktopOptions o;
        o.width = w;
        o.height = h;
        o.headless = true;
        o.cacheDir = cacheDir;
        std::string error;
        // A failed assertion returns from Open only, so box_ keeps its former value and the
        // calling test goes on.
        ASSERT_TRUE(DesktopBackend::Init(o, &error)) << error;
        box_ = Letterbox::Fit(w, h);
    }

    // Renders the current state and keeps the picture.
    void Draw() { ASSERT_TRUE(DesktopBackend::ReadPixels(pixels_, width_, height_)); }
    Rgba Window(int x, int y) const {
        // Rows follow each other from the top, with red in the highest byte and alpha in the
        // lowest. There is no range check: x and y must lie inside the last picture drawn.
        uint32_t v = pixels_[(size_t)y * width_ + x];
        return {(int)(v >> 24), (int)((v >> 16) & 255), (int)((v >> 8) & 255), (int)(v & 255)};
    }
    // The pixel under a canvas point.
    Rgba At(float cx, float cy) const {
        glm::vec2 w = box_.ToWindow({cx, cy});
        // A point on the far edge would fall one past the end: in a window 540 wide, x = 540
        // becomes 539.
        int x = std::clamp((int)std::floor(w.x), 0, width_ - 1);
        int y = std::clamp((int)std::floor(w.y), 0, height_ - 1);
        return Window(x, y);
    }
    // Pixels of a canvas rectangle (inset by `inset` units) that differ from `c`.
    int CountNot(Rect r, Rgba c, float inset = 0, int tol = 8) const {
        int n = 0;
        // Canvas y goes up, so the rectangle's top edge, y + height, gives the smaller window y. a
        // is the upper left corner and b the lower right.
        glm::vec2 a = box_.ToWindow({r.x + inset, r.y + r.height - inset});
        glm::vec2 b = box_.ToWindow({r.x + r.width - inset, r.y + inset});
        // Only the part on the picture: a rectangle may reach past the window's edges.
        const int y0 = std::max(0, (int)std::ceil(a.y)),
                  y1 = std::min(height_, (int)std::floor(b.y));
        // Rounding inwards leaves out pixels that are only partly covered: edges at 10.3 and 20.7
        // count columns 11 to 19. A rectangle wholly off the picture gives an empty range and a
        // count of 0.
        const int x0 = std::max(0, (int)std::ceil(a.x)),
                  x1 = std::min(width_, (int)std::floor(b.x));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Window(x, y).Near(c, tol)) ++n;
        return n;
    }

    // Scene helpers.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder(order);
        return o;
    }
    GameObject* MakeRect(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = GameObject::Create(name, parent);
        // Both anchors sit on the parent's lower left corner and the pivot is the centre, so the
        // position set below is the distance from that corner to the middle of the rectangle.
        o->transform().anchorMin({0, 0});
        o->transform().anchorMax({0, 0});
        o->transform().pivot({0.5f, 0.5f});
        o->transform().sizeDelta({r.width, r.height});
        // Rect relative to the parent's rectangle origin.
        Rect pr = parent->transform().canvasRect();
        // For {170, 430, 200, 100} in a parent at the origin this gives (270, 480).
        o->transform().anchoredPosition(
            {r.x - pr.x + r.width * 0.5f, r.y - pr.y + r.height * 0.5f});
        return o;
    }
    Image* MakeImage(GameObject* parent, const std::string& name, Rect r, Color c,
                     const std::string& sprite = "") {
        Image* img = MakeRect(parent, name, r)->AddComponent<Image>();
        img->color(c);
        // Without a sprite name the image stays a plain rectangle of its colour.
        if (!sprite.empty()) img->sprite(GetSprite(sprite));
        return img;
    }
    Camera* MakeCamera(Color background) {
        GameObject* o = GameObject::Create("Main Camera");
        o->tag("MainCamera");
        o->transform().position({0, 0, -10});
        Camera* c = o->AddComponent<Camera>();
        c->backgroundColor(background);
        return c;
    }
    MeshRenderer* MakeMesh(MeshKind kind, glm::vec3 pos, glm::vec3 scale, Color c) {
        GameObject* o = GameObject::Create("Mesh");
        o->transform().position(pos);
        o->transform().localScale(scale);
        MeshRenderer* m = o->AddComponent<MeshRenderer>();
        m->mesh(kind);
        m->material().color(c);
        return m;
    }

    Letterbox box_;
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
};
