#pragma once
// The painting corner's stage: a stroke longer than three screen widths calls the spectator of
// the bucket's colour over a background in that colour; three seconds after the child stops
// painting the trail is wiped and the spectator leaves. A new stroke stops the countdown.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <map>
#include <string>
#include <vector>

namespace wm {

class PaintBrushController;
class PaintBucketController;
class PaintSpectatorsController;
class SwipeController;

class PaintSpectatorDispatcher : public Component {
public:
    static constexpr float kClearDelayInSeconds = 3;
    static constexpr float kScreenWidthsForSpectator = 3;

    std::vector<Ref<PaintSpectatorsController>> Spectators; // one per colour, same order
    std::vector<Color> Colors;
    std::map<std::string, Ref<PaintSpectatorsController>> ColorsSpectators;
    Ref<GameObject> GraidentBackground;
    AudioClipRef AppearSound;

    Task<> ShowSpectator();
    Task<> HideSpectator();

    bool isSwiping() const { return _isSwiping; }
    bool cleaned() const { return _cleaned; }
    PaintSpectatorsController* spectator() const { return _spectator.get(); }

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void PaintBrush_OnStartSwipe(TouchInfo& touchInfo);
    void PaintBrush_OnStopSwipe(TouchInfo& touchInfo);
    Task<> StrokeEnded(bool longStroke);
    void unsubscribeBrush();

    Ref<PaintBucketController> _paintBucket;
    Ref<SwipeController> _paintBrushSwipeController;
    Ref<PaintBrushController> _paintBrushController;
    SoundManager _soundManager;
    Ref<PaintSpectatorsController> _spectator;
    bool _isSwiping = false;
    float _clearDelayInSeconds = 0;
    bool _cleaned = true;
    int _startSubscription = 0, _stopSubscription = 0;
};

} // namespace wm
