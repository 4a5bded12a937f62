#pragma once
// UI tests: the scene harness with the bundled fonts of the build, an optional offscreen back
// end to read drawn pixels from, and pointer and touch gestures in whole frames.

#include "harness/scene_fixture.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace wm::test {

inline std::filesystem::path bundledFontsDir() {
    return std::filesystem::path(MEADOW_RESOURCES) / "fonts";
}

class UiFixture : public SceneFixture {
protected:
    UiFixture() { ui().fonts().setFolder(bundledFontsDir()); }
    ~UiFixture() override {
        if (auto* rs = RenderSystem::current()) rs->setBackend(nullptr);
    }

    UiSystem& ui() { return *UiSystem::current(); }

    template <class T>
    T* component(const std::string& path) {
        GameObject* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Draws into memory from now on, at the screen's size.
    void attachOffscreen() {
        backend_ =
            OffscreenRenderBackend::create(Application::screenWidth(), Application::screenHeight());
        ASSERT_TRUE(backend_) << "no offscreen back end";
        RenderSystem::current()->setBackend(backend_.get());
    }
    // Steps one frame and returns what it drew.
    Image drawFrame() {
        step();
        Image out;
        if (backend_) backend_->readPixels(out);
        return out;
    }
    // A pixel by bottom-left coordinates, as the UI counts them.
    static Rgba pixelAt(const Image& img, int x, int y) {
        return img.pixel(x, img.height() - 1 - y);
    }

    // The pointer pressed at `from`, moved along `path` one frame per point, released at `to`.
    void pointerGesture(Vec2 from, const std::vector<Vec2>& path, Vec2 to) {
        input().pointerDown(from);
        step();
        for (Vec2 p : path) {
            input().pointerMove(p);
            step();
        }
        input().pointerUp(to);
        step();
    }
    void touchGesture(Vec2 from, const std::vector<Vec2>& path, Vec2 to, int finger = 3) {
        input().touchDown(finger, from);
        step();
        for (Vec2 p : path) {
            input().touchMove(finger, p);
            step();
        }
        input().touchUp(finger, to);
        step();
    }

private:
    std::unique_ptr<OffscreenRenderBackend> backend_;
};

} // namespace wm::test
