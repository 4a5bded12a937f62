/*
 * Makes the fake renderer known to the component registry and hooks its colour and sprite into
 * RenderTargets during static initialisation, so no test has to call a setup function first.
 */
#include "fake_renderer.h"

#include "platform/animation/render_targets.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <iterator>

namespace wm::test {

WM_REGISTER_COMPONENT_NO_FIELDS(FakeRenderer)

namespace {
const bool registered = [] {
    RenderTargets::addColor<FakeRenderer>([](FakeRenderer& r) { return r.color; },
                                          [](FakeRenderer& r, Color c) { r.color = c; });
    RenderTargets::addSprite<FakeRenderer, FakeSprite>(
        [](const std::string& name) -> std::optional<FakeSprite> {
            // std::find compares each entry with the std::string, so names match by content, and
            // an unlisted one gives nullopt instead of an empty sprite.
            auto known = std::find(std::begin(kFakeSprites), std::end(kFakeSprites), name);
            if (known == std::end(kFakeSprites)) return std::nullopt;
            return FakeSprite{name};
        },
        [](FakeRenderer& r) { return r.sprite; },
        [](FakeRenderer& r, const FakeSprite& s) { r.sprite = s; });
    return true;
}();
} // namespace

} // namespace wm::test
