#pragma once
// A tap on the flower bed grows a flower there: the first shows the flower's sprite 0, each
// later one the next sprite, wrapping; the sounds of AudioClips take turns. At most
// MaxObjectsCount flowers stand at once.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"
#include "world/dispatchers/copy_list.h"
#include "world/dispatchers/sprite_changer.h"

#include <vector>

namespace wm {

class FlowersDispatcher : public Component {
public:
    std::vector<AudioClipRef> AudioClips;
    TemplateRef Flower;
    int instantiatedNo = 0;
    int currentIndex = 0; // sprite of the next flower
    int MaxObjectsCount = 5;

    Task<> InstaniateNext(Vec3 position);
    Task<> InstaniatePrev(Vec3 position);
    Task<> InstaniateCurrent(Vec3 position);

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    int liveCount() const { return _instantiated.liveCount(); }
    std::size_t entryCount() const { return _instantiated.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int spriteCount() const;

    CopyList _instantiated;
    Ref<SpriteChanger> _spriteChanger;
    SoundManager _soundManager;
    int _touchSubscription = 0;
};

} // namespace wm
