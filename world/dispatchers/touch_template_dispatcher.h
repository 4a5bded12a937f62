#pragma once
// What the flying-object, water and worm dispatchers share: cycle through a template list, make
// named copies under their own object where a touch began, keep at most MaxObjectsCount. Each
// says which touches create.

#include "core/input/touch_info.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"
#include "world/dispatchers/copy_list.h"

#include <vector>

namespace wm {

class TouchTemplateDispatcher : public Component {
public:
    std::vector<TemplateRef> templates; // named FlyingObjects, BackgroundObjects or Worms
    int instantiatedNo = 0;
    int currentIndex = 0;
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
    // Whether this touch (already known to have begun on the dispatcher's area) creates.
    virtual bool creates(const TouchInfo& touchInfo) const = 0;

private:
    CopyList _instantiated;
    int _touchSubscription = 0;
};

// Registers the fields every member shares, the template list under its own name.
template <class Builder>
void describeTouchTemplateDispatcher(Builder& t, const char* templatesName) {
    t.field(templatesName, &TouchTemplateDispatcher::templates);
    t.field("instantiatedNo", &TouchTemplateDispatcher::instantiatedNo);
    t.field("currentIndex", &TouchTemplateDispatcher::currentIndex);
    t.field("MaxObjectsCount", &TouchTemplateDispatcher::MaxObjectsCount);
}

} // namespace wm
