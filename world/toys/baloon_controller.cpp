/*
 * Runs a balloon's life from its colour to its burst. Start picks the tint, holds the confetti
 * back and begins show, which plays the sound and, a quarter of a second later, sets the balloon
 * rising. A tap leads to Pop, which hides the balloon but keeps the object until the four seconds
 * and the sound task are over, then destroys it.
 */
#include "world/toys/baloon_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/animation/animator.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"

#include <array>
#include <cstdlib>

namespace wm {

WM_REGISTER_COMPONENT(BaloonController, [](auto& t) {
    t.field("PopSound", &BaloonController::PopSound);
    t.field("OnShowSound", &BaloonController::OnShowSound);
    t.field("Strength", &BaloonController::Strength);
    t.field("ColorIndex", &BaloonController::ColorIndex);
    t.field("RandomColor", &BaloonController::RandomColor);
})

namespace {
constexpr std::array<const char*, 4> kColors{"#FAE60D", "#DE0DFA", "#0DFA17", "#FA120D"};
constexpr const char* kStartingColor = "#FA120D";
} // namespace

// Reads the text as a # and three pairs of hex digits: "#FAE60D" gives 250, 230 and 13, or about
// 0.98, 0.90 and 0.05. Any other length, or no leading #, gives white.
Color BaloonController::htmlColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return Color::white();
    auto channel = [&](int at) {
        return float(std::strtol(text.substr(std::size_t(at), 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), 1};
}

// Indices 3 and 4 both come out as #FA120D, the one from the table and the other from the
// fallback.
Color BaloonController::colorOf(int index) {
    if (index < 0 || index >= int(kColors.size())) return htmlColor(kStartingColor);
    return htmlColor(kColors[std::size_t(index)]);
}

void BaloonController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &BaloonController::TouchInspector_OnTouch);
}

void BaloonController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void BaloonController::Start() {
    _animator = gameObject().getComponent<Animator>();
    if (auto* fx = transform().find("FX_ConfettiParticle/Confetti"))
        if (auto* confetti = fx->gameObject().getComponent<ParticleSystem>()) {
            confetti->pause();
            _confettiParticle = confetti;
        }
    _spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    // The draw replaces whatever ColorIndex was set before.
    if (RandomColor) ColorIndex = Random::range(0, kColorCount);
    if (auto renderer = _spriteRenderer.lock()) renderer->color = colorOf(ColorIndex);
    show().Forget();
}

Task<> BaloonController::show() {
    Task<> sound = _soundManager.PlayOnce(OnShowSound, destroyCancellationToken(), 0.2f);
    co_await FiberHelper::DelaySmart(250, destroyCancellationToken());
    // The balloon may have been destroyed during the wait, and then must not be set moving.
    if (isDestroyed()) co_return;
    ChangeVelocity({0, Strength, 0});
    co_await sound;
}

void BaloonController::ChangeVelocity(Vec3 velocity) {
    if (auto* body = gameObject().getComponent<Rigidbody2D>()) body->setVelocity(velocity.xy());
}

void BaloonController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform())) Pop().Forget();
}

Task<> BaloonController::Pop() {
    if (_hidden) co_return;
    // Set at once, so more taps in the seconds before the object goes don't replay the burst.
    _hidden = true;
    // Only the sprite goes clear; destroying the object here would take the confetti child with
    // it.
    if (auto renderer = _spriteRenderer.lock()) renderer->color.a = 0;
    if (auto confetti = _confettiParticle.lock()) confetti->play();
    Task<> wait = FiberHelper::DelaySmart(kGoneAfterPopMs, destroyCancellationToken());
    if (auto animator = _animator.lock()) animator->speed = 0;
    // With the box off, the invisible balloon no longer collides through it.
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(false);
    Task<> sound = _soundManager.PlayOnce(PopSound, destroyCancellationToken(), 1);
    co_await wait;
    co_await sound;
    if (!isDestroyed()) GameObject::destroy(&gameObject());
}

} // namespace wm
