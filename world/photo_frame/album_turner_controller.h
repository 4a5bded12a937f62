#pragma once
// Turns the pages of an enlarged photo frame: a tap on this object shows the next (or previous)
// photo with a sound and a little hop. It is touchable only while the frame is enlarged, so it
// never takes a tap meant for the small frame.

#include "core/audio/sound_manager.h"
#include "platform/objects/component.h"
#include "world/photo_frame/photo_frame_controller.h"

namespace wm {

class TouchInfo;

class AlbumTurnerController : public Component {
public:
    Ref<PhotoFrameController> Frame;
    bool Forward = true;
    AudioClipRef Sound;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touch);
    void setTouchable(bool touchable);

    SoundManager _soundManager;
    int _touchSubscription = 0;
    bool _touchable = true;
};

} // namespace wm
