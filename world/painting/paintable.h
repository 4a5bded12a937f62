#pragma once
// A surface that takes a coloured dot wherever a finger swipes over it. Over a long time of play
// it keeps at most MaxDots (the oldest go first), so it stays cheap to draw and to hit-test.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"

#include <deque>

namespace wm {

class Paintable : public Component {
public:
    TemplateRef Brush; // the dot
    wm::Color BrushColor = wm::Color::white();
    int BrushSortingOrder = 0;
    float BrushSize = 0.1f;
    int MaxDots = 600;
    AudioClipRef Sound; // a soft brush sound while dots land, at most every SoundIntervalMs
    float SoundIntervalMs = 350;

    std::size_t dotCount() const { return _dots.size(); }

    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void stamp(Vec2 world);
    void dropOldest();

    std::deque<Ref<GameObject>> _dots; // oldest first
    SoundManager _soundManager;
    int _swipeSubscription = 0;
};

} // namespace wm
