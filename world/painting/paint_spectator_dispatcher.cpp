/*
 * Rewards a long brush stroke with the spectator that belongs to the bucket's colour, and wipes
 * the painting some time after the last stroke. The brush's swipe signals set _isSwiping and
 * _cleaned; StrokeEnded shows the spectator if one is due and then starts the countdown. Update
 * runs that countdown while no stroke is in progress, then clears the trail and sends the
 * spectator away. ShowSpectator and HideSpectator share _spectator, the one now standing.
 */
#include "world/painting/paint_spectator_dispatcher.h"

#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "core/input/swipe_controller.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "world/painting/color_key.h"
#include "world/painting/paint_brush_controller.h"
#include "world/painting/paint_bucket_controller.h"
#include "world/painting/paint_spectators_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(PaintSpectatorDispatcher, [](auto& t) {
    t.field("Spectators", &PaintSpectatorDispatcher::Spectators);
    t.field("Colors", &PaintSpectatorDispatcher::Colors);
    t.field("GraidentBackground", &PaintSpectatorDispatcher::GraidentBackground);
    t.field("AppearSound", &PaintSpectatorDispatcher::AppearSound);
})

void PaintSpectatorDispatcher::Start() {
    for (std::size_t i = 0; i < Colors.size(); ++i) {
        // Colours and spectators are paired by position, so whichever list is longer has its
        // surplus left out.
        if (i >= Spectators.size()) break;
        // The key rounds each channel to a byte, so tiny float differences still match: 0.5 and
        // 0.501 both become 80. If a colour occurs twice, the later spectator takes the entry.
        ColorsSpectators[ColorKey::Of(Colors[i])] = Spectators[i];
        if (auto spectator = Spectators[i].lock()) spectator->gameObject().setActive(false);
    }
    if (auto* bucket = NimbusHelper::FindInActiveObjectByName("PaintBucket"))
        _paintBucket = bucket->getComponent<PaintBucketController>();
    if (auto* brush = NimbusHelper::FindInActiveObjectByName("PaintBrush")) {
        _paintBrushSwipeController = brush->getComponent<SwipeController>();
        _paintBrushController = brush->getComponent<PaintBrushController>();
        // Old subscriptions go first, so that running Start again can't leave the brush reporting
        // each stroke twice.
        unsubscribeBrush();
        if (auto swipe = _paintBrushSwipeController.lock()) {
            _startSubscription = swipe->OnStartSwipe.subscribe(
                this, &PaintSpectatorDispatcher::PaintBrush_OnStartSwipe);
            _stopSubscription = swipe->OnStopSwipe.subscribe(
                this, &PaintSpectatorDispatcher::PaintBrush_OnStopSwipe);
        }
        // The components are fetched before the brush is put away; it stays inactive until the
        // bucket throws it.
        brush->setActive(false);
    }
    if (auto background = GraidentBackground.lock()) background->setActive(false);
}

void PaintSpectatorDispatcher::OnDisable() {
    unsubscribeBrush();
}

void PaintSpectatorDispatcher::unsubscribeBrush() {
    if (auto swipe = _paintBrushSwipeController.lock()) {
        swipe->OnStartSwipe.unsubscribe(_startSubscription);
        swipe->OnStopSwipe.unsubscribe(_stopSubscription);
    }
    _startSubscription = _stopSubscription = 0;
}

void PaintSpectatorDispatcher::PaintBrush_OnStartSwipe(TouchInfo&) {
    _isSwiping = true;
    _cleaned = false;
}

void PaintSpectatorDispatcher::PaintBrush_OnStopSwipe(TouchInfo& touchInfo) {
    // The length is the path travelled, compared with a multiple of the screen width, so the same
    // gesture counts alike on small and large screens.
    bool longStroke =
        touchInfo.IsSwipe &&
        touchInfo.TotalDistance() > kScreenWidthsForSpectator * float(Application::screenWidth());
    StrokeEnded(longStroke).Forget();
}

Task<> PaintSpectatorDispatcher::StrokeEnded(bool longStroke) {
    // _isSwiping stays set while the spectator makes its entrance, which holds off the wipe; the
    // countdown begins only after that.
    if (longStroke) co_await ShowSpectator();
    if (isDestroyed()) co_return;
    _isSwiping = false;
    _clearDelayInSeconds = kClearDelayInSeconds;
}

void PaintSpectatorDispatcher::Update() {
    if (_isSwiping) return;
    if (_clearDelayInSeconds > 0) {
        // With 0.02 s left and frames of 0.016 s, this frame leaves 0.004 and returns; the next
        // one drops below zero and goes on to the wipe.
        _clearDelayInSeconds -= Runtime::current().clock().deltaTime();
        if (_clearDelayInSeconds > 0) return;
    }
    // One wipe per stroke: without this flag the trail would be cleared on every idle frame. The
    // next stroke lowers it again.
    if (_cleaned) return;
    if (auto brush = _paintBrushController.lock()) brush->Clear();
    if (_spectator) HideSpectator().Forget();
    _clearDelayInSeconds = 0;
    _cleaned = true;
}

Task<> PaintSpectatorDispatcher::ShowSpectator() {
    auto bucket = _paintBucket.lock();
    // White is also what a bucket with an empty palette reports, so both cases look up the same
    // key.
    Color color = bucket ? bucket->CurrentColor() : Color::white();
    auto background = GraidentBackground.lock();
    if (background)
        if (auto* renderer = background->getComponent<SpriteRenderer>()) renderer->color = color;
    auto found = ColorsSpectators.find(ColorKey::Of(color));
    // A colour without an entry and a spectator that has since been destroyed are treated alike: a
    // warning and no show.
    auto spectator = found == ColorsSpectators.end() ? nullptr : found->second.lock();
    if (!spectator) {
        Log::warning("Missing spectator for color: {}", ColorKey::Text(color));
        co_return;
    }
    // A different colour's spectator still standing steps down for the new one.
    if (auto previous = _spectator.lock(); previous && previous != spectator)
        previous->gameObject().setActive(false);
    _spectator = found->second;
    if (background) background->setActive(true);
    // Activated before the wait below, as Start put it to sleep and an inactive component gets no
    // start or updates.
    spectator->gameObject().setActive(true);
    while (!spectator->IsInitialized() && !isDestroyed())
        co_await FiberHelper::DelaySmart(100, destroyCancellationToken());
    if (isDestroyed()) co_return;
    // The sound's task is held while the spectator appears, and the method ends only when both are
    // done.
    Task<> sound = _soundManager.PlayOnce(AppearSound, destroyCancellationToken(), 1);
    co_await spectator->Appear();
    co_await sound;
}

Task<> PaintSpectatorDispatcher::HideSpectator() {
    auto spectator = _spectator.lock();
    // The background goes at once, before the farewell, and even if the spectator itself no longer
    // exists.
    if (auto background = GraidentBackground.lock()) background->setActive(false);
    if (!spectator) co_return;
    // A new stroke may put another spectator in _spectator during this wait, so the field is
    // cleared afterwards only if it still holds the one sent away.
    co_await spectator->Disappear();
    // Switched off only now, so that the farewell can be seen.
    spectator->gameObject().setActive(false);
    // Gone: the next wipe has no one to send away.
    if (_spectator.get() == spectator.get()) _spectator = {};
}

} // namespace wm
