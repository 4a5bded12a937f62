#pragma once
// Keeps the sky's clouds coming: three copies of the cloud template start beyond the right edge
// and drift left; a cloud that has left the screen on the left, unseen and not lately dragged,
// is replaced by a fresh one of the same name entering on the right at the same height. A held
// jelly animal pushed into a cloud makes it puff.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"

#include <string>
#include <vector>

namespace wm {

class Collider2D;
class JellyCloudController;

class CloudDispatcher : public Component {
public:
    TemplateRef CloudTemplate;

    const std::vector<Ref<JellyCloudController>>& clouds() const { return _clouds; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    JellyCloudController* CreateCloud(const std::string& name, Vec3 position);
    void Prepare(JellyCloudController& cloud);
    void OnCloudCollision(JellyCloudController& sender, Collider2D& collider);
    bool ShouldReplace(JellyCloudController& cloud) const;

    Vec3 _topRightCorner;
    std::vector<Ref<JellyCloudController>> _clouds;
    std::vector<int> _subscriptions; // per slot, on the cloud's OnColision
};

} // namespace wm
