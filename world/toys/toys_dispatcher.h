#pragma once
// Keeps the sky of a scene busy and bounded: copies of its templates (balloons, kites) start
// below or beside the view at a steady pace, never more than a set number at once, and the ones
// that drifted far out of the view are removed.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"

#include <vector>

namespace wm {

class ToysDispatcher : public Component {
public:
    std::vector<TemplateRef> Templates;
    int MaxCount = 4;
    float EverySec = 3;
    Vec2 SpawnMin{-7, -6}; // copies start at a random point of this box
    Vec2 SpawnMax{7, -6};
    Vec2 KeepMin{-16, -9}; // and leave once outside this one
    Vec2 KeepMax{16, 9};
    bool SpawnAtStart = true;

    int liveCount() const { return int(_live.size()); }
    GameObject* spawn();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Ref<GameObject>> _live;
    float _timer = 0;
    int _spawned = 0;
};

} // namespace wm
