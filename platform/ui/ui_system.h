#pragma once
// The UI module of a runtime: the live canvases, the layout pass, pointer and touch input to
// buttons, toggles and scroll views (right after the input phase, before Update), and drawing
// every canvas over the world (after the world's render, in sortOrder).

#include "platform/runtime/runtime.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/ui/ui_pointer_dispatcher.h"

#include <vector>

namespace wm {

class Canvas;
class GameObject;
class RenderBackend;

class UiSystem final : public FrameSystem {
public:
    static constexpr int kModuleOrder = 900; // after the world's renderer

    explicit UiSystem(Runtime& runtime);

    // The UI system of the current runtime, or null.
    static UiSystem* current();

    // Called by canvases while enabled; returns the registration number.
    int addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    // Enabled canvases in drawing order: lower sortOrder first, then in order of registration.
    std::vector<Canvas*> canvases() const;

    struct Hit {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        explicit operator bool() const { return object != nullptr; }
    };
    // The topmost element at a screen position (pixels, origin bottom-left).
    Hit raycast(Vec2 pixels) const;

    FontLibrary& fonts() { return fonts_; }
    TextRasterizer& text() { return text_; }
    UiPointerDispatcher& pointers() { return pointers_; }

    // Places the children of every active layout group, innermost first.
    void layout();
    void draw(RenderBackend& backend);

    void afterInput() override;
    void render() override;

private:
    Runtime& runtime_;
    std::vector<Canvas*> canvases_;
    int registrations_ = 0;
    FontLibrary fonts_;
    TextRasterizer text_;
    UiPointerDispatcher pointers_;
};

} // namespace wm
