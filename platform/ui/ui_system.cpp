/*
 * Keeps the registered canvases and takes them through layout, input and drawing. afterInput lays
 * out before the pointer dispatcher updates, so that it works on current positions; render lays
 * out again to pick up changes made since. Drawing and raycasting share the order from canvases(),
 * which raycast reads backwards.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/resources.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_canvas_painter.h"
#include "platform/ui/ui_layout_group.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/ui/ui_tree_walker.h"

#include <algorithm>

namespace wm {

static_assert(UiSystem::kModuleOrder > RenderSystem::kModuleOrder, "the UI draws over the world");
WM_RUNTIME_MODULE(UiSystem, UiSystem::kModuleOrder)

UiSystem::UiSystem(Runtime& runtime)
    : runtime_(runtime), fonts_(Resources::root() / "fonts"), text_(fonts_), pointers_(*this) {}

UiSystem* UiSystem::current() {
    auto* rt = Runtime::tryCurrent();
    return rt ? rt->system<UiSystem>() : nullptr;
}

// A canvas already listed is not added twice, yet each call hands out a new number, starting at 1.
int UiSystem::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end())
        canvases_.push_back(&c);
    return ++registrations_;
}

void UiSystem::removeCanvas(Canvas& c) {
    std::erase(canvases_, &c);
}

std::vector<Canvas*> UiSystem::canvases() const {
    auto list = canvases_;
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->registrationIndex() < b->registrationIndex();
    });
    return list;
}

UiSystem::Hit UiSystem::raycast(Vec2 px) const {
    auto list = canvases();
    // What is drawn last lies on top, so the search starts at the back and the first hit wins; px
    // is converted for each canvas separately.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (GameObject* o = UiRaycaster::hit(**it, (*it)->screenToCanvas(px))) return {o, *it};
    return {};
}

void UiSystem::layout() {
    // Passing only a leave callback gives post-order: a nested group is placed before the group
    // that holds it.
    for (auto* c : canvases())
        UiTreeWalker::walk(*c, {}, [](const UiNode& node) {
            if (auto* g = node.object.getComponent<UiLayoutGroup>(); g && g->isActiveAndEnabled())
                g->apply();
        });
}

void UiSystem::draw(RenderBackend& backend) {
    for (auto* c : canvases())
        UiCanvasPainter::paint(*c, backend, text_);
}

void UiSystem::afterInput() {
    layout();
    pointers_.update(runtime_.input(), runtime_.clock().deltaTime());
}

void UiSystem::render() {
    layout();
    auto* rs = RenderSystem::current();
    if (rs && rs->backend()) draw(*rs->backend());
}

} // namespace wm
