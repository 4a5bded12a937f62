/*
 * Blends a scene between its day and night colours to match the sun. Start looks up the sun, the
 * stars and the camera; each LateUpdate then moves _night a step towards Target and calls Apply
 * when the level has changed or a rescan is due. Apply walks the scene roots and hands renderers
 * to Tint, which computes from the remembered day colour instead of the one on screen, then sets
 * the stars and the sky from the same level.
 */
#include "world/sun_moon/day_night_tint.h"

#include "core/helpers/nimbus_helper.h"
#include "platform/camera/camera.h"
#include "platform/objects/game_object.h"
#include "platform/objects/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "world/sun_moon/sun_controller.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(DayNightTint, [](auto& t) {
    t.field("NightColor", &DayNightTint::NightColor);
    t.field("NightSkyColor", &DayNightTint::NightSkyColor);
    t.field("LightlyTinted", &DayNightTint::LightlyTinted);
    t.field("Untinted", &DayNightTint::Untinted);
    t.field("ForegroundShare", &DayNightTint::ForegroundShare);
    t.field("Seconds", &DayNightTint::Seconds);
})

namespace {

// New objects (clouds coming in) are picked up this often, in frames, while it is night.
constexpr int kRescanFrames = 30;

// Alpha passes through unchanged, so an object its owner has faded out stays faded at night.
Color times(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}

Color* colorOf(Renderer& r) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) return &s->color;
    if (auto* m = dynamic_cast<MeshRenderer*>(&r)) return &m->color;
    return nullptr;
}

} // namespace

void DayNightTint::Start() {
    if (auto* sun = NimbusHelper::FindInActiveObjectByName("sun"))
        _sun = sun->getComponent<SunController>();
    if (auto* stars = transform().find("nightSky"))
        _nightSky = Ref<GameObject>(&stars->gameObject());
    if (auto* camera = Camera::main()) {
        _camera = Ref<Camera>(camera);
        _dayBackground = camera->backgroundColor;
    }
    // Starts at the target, so a scene opened at night is dark at once, without a fade.
    _night = Target();
}

float DayNightTint::Target() const {
    auto sun = _sun.lock();
    if (!sun) return 0;
    // While moving, the sun is still marked where it is coming from.
    bool nightComing = sun->isMoving() ? sun->IsUp : !sun->IsUp;
    return nightComing ? 1.0f : 0.0f;
}

void DayNightTint::LateUpdate() {
    float dt = float(Runtime::current().clock().deltaTime());
    // With Seconds at 3 and a 0.02 s frame the step is about 0.0067, some 150 frames for the
    // change; zero or less makes the jump in one frame.
    float rate = Seconds > 0 ? dt / Seconds : 1;
    float target = Target();
    // The clamp lands exactly on the target, which lets the equality test with _applied stop the
    // work once the change is over.
    _night = _night < target ? std::min(target, _night + rate) : std::max(target, _night - rate);
    bool rescan = _night > 0 && ++_framesSinceScan >= kRescanFrames;
    if (_night == _applied && !rescan) return;
    _framesSinceScan = 0;
    Apply();
}

void DayNightTint::Apply() {
    _applied = _night;
    auto named = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (auto& root : World::current().sceneRoots()) {
        if (named(Untinted, root->name())) continue;
        float share = named(LightlyTinted, root->name()) ? ForegroundShare : 1.0f;
        for (auto* r : root->getComponentsInChildren<Renderer>(true)) {
            // The stars sit under this object and get their alpha in Apply, so the tint must leave
            // them out.
            if (r->transform().isChildOf(transform()) || &r->gameObject() == &gameObject() ||
                IsUntinted(r->gameObject()))
                continue;
            Tint(*r, share);
        }
    }
    std::erase_if(_dayColors, [](auto& e) { return !e.second.renderer.alive(); });
    if (auto stars = _nightSky.lock()) {
        stars->setActive(_night > 0);
        if (auto* sprite = stars->getComponent<SpriteRenderer>()) sprite->color.a = _night;
    }
    if (auto camera = _camera.lock())
        camera->backgroundColor = Color::lerp(_dayBackground, NightSkyColor, _night);
}

void DayNightTint::Tint(Renderer& renderer, float share) {
    Color* color = colorOf(renderer);
    if (!color) return;
    auto it = _dayColors.find(&renderer);
    // Remember afresh on first sight, on an owner's change of colour, or when a dead renderer's
    // address has been reused by a new one.
    if (it == _dayColors.end() || !it->second.renderer.alive() || *color != it->second.written)
        it = _dayColors
                 .insert_or_assign(&renderer, Remembered{Ref<Renderer>(&renderer), *color, *color})
                 .first;
    // With share 0.3 at full night, red is multiplied by 1 - 0.3 * 0.38 = 0.886; with share 1 it
    // is multiplied by 0.62.
    Color tint = Color::lerp(Color::white(), NightColor, _night * share);
    *color = it->second.written = times(it->second.day, tint);
}

// Glows (a car's lights, a lamp) keep their colour at night, wherever they sit in the scene.
bool DayNightTint::IsUntinted(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent())
        if (std::find(Untinted.begin(), Untinted.end(), o->name()) != Untinted.end()) return true;
    return false;
}

} // namespace wm
