#pragma once
// Rendering through the harness: a small offscreen frame, a test atlas written to a temporary
// folder, and pixel look-ups by world position.
//
// The atlas "test" (16 px per world unit): red, green, blue and white 1x1 unit squares pivoted
// at their centre; "corner", a white square pivoted at its bottom-left corner; "half", a
// 2x1 unit sprite whose left half is opaque white and right half transparent.

#include "harness/scene_fixture.h"
#include "platform/camera/camera.h"
#include "platform/render/atlas_library.h"
#include "platform/render/offscreen_render_backend.h"
#include "platform/render/render_system.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace wm::test {

inline constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
// Camera background of the test scenes.
inline constexpr Rgba kSky{0, 0, 0, 255};

// A folder of its own under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("wm_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
    }

private:
    std::filesystem::path path_;
};

inline void writeTestAtlas(const TempDir& dir, const std::string& name = "test") {
    Image page(96, 32);
    page.fillRect(0, 0, 16, 16, kRed);
    page.fillRect(16, 0, 16, 16, kGreen);
    page.fillRect(32, 0, 16, 16, kBlue);
    page.fillRect(48, 0, 16, 16, kWhite);
    page.fillRect(64, 0, 16, 16, kWhite);
    page.fillRect(0, 16, 16, 16, kWhite); // "half": left half only
    std::string error;
    ASSERT_TRUE(page.savePng(dir.path() / (name + ".png"), error)) << error;
    auto frame = [](int x, int y, int w, int h, const char* pivot) {
        return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
               ",\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) +
               ",\"pivot\":" + pivot + ",\"ppu\":16}";
    };
    dir.write(name + ".json", "{\"atlas\":\"" + name + "\",\"image\":\"" + name +
                                  ".png\",\"width\":96,\"height\":32,\"sprites\":{" +
                                  "\"red\":" + frame(0, 0, 16, 16, "[0.5,0.5]") +
                                  ",\"green\":" + frame(16, 0, 16, 16, "[0.5,0.5]") +
                                  ",\"blue\":" + frame(32, 0, 16, 16, "[0.5,0.5]") +
                                  ",\"white\":" + frame(48, 0, 16, 16, "[0.5,0.5]") +
                                  ",\"corner\":" + frame(64, 0, 16, 16, "[0,0]") +
                                  ",\"half\":" + frame(0, 16, 32, 16, "[0.5,0.5]") + "}}");
}

class RenderFixture : public SceneFixture {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    RenderFixture() {
        Application::setScreenSize(kWidth, kHeight);
        AtlasLibrary::instance().clear();
        writeTestAtlas(dir_);
        AtlasLibrary::instance().loadAll(dir_.path());
        backend_ = OffscreenRenderBackend::create(kWidth, kHeight);
        render().setBackend(backend_.get());
    }
    ~RenderFixture() override {
        render().setBackend(nullptr);
        AtlasLibrary::instance().clear();
    }

    RenderSystem& render() { return *runtime().system<RenderSystem>(); }
    RenderBackend& backend() { return *backend_; }

    // A scene of a black-background camera (orthographic size 5 at the origin) and `objects`.
    void loadWithCamera(const std::string& objects) {
        loadScene(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
            "orthographicSize": 5, "backgroundColor": [0, 0, 0, 1]}]})" +
                  (objects.empty() ? std::string() : ", " + objects) + "]}");
    }

    Image frame() {
        Image out;
        EXPECT_TRUE(backend_->readPixels(out));
        return out;
    }
    // The pixel under a world position, in the last frame.
    Rgba at(Vec2 world) {
        Vec2 px = Camera::main()->worldToScreenPoint(world);
        return frame().pixel(int(std::floor(px.x)), kHeight - 1 - int(std::floor(px.y)));
    }
    float pixelsPerUnit() { return Camera::main()->pixelsPerUnit(); }

    TempDir dir_;
    std::unique_ptr<OffscreenRenderBackend> backend_;
};

inline bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string str(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace wm::test
