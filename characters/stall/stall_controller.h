#pragma once
// The market stall. The first tap opens it (the window moves on to the next fruit); every later
// tap leaves a paint splash where the finger was, in the paint bucket's colour, each in front of
// the one before and shown only on the stall's own masked front. The stall keeps its newest
// MaxSplashes. Its add button lets the window fruit out, its change button shows the next one.

#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"
#include "platform/tasks/task.h"

#include <deque>

namespace wm {

class PaintBucketController;
class StallFruitsResolver;

class StallController : public Component {
public:
    static constexpr float kSplashZStep = 0.001f;
    static constexpr int kSplashSortingOrder = -21;

    TemplateRef Splash;
    int MaxSplashes = 60;

    bool isOpen() const { return _isOpen; }
    std::size_t splashCount() const { return _splashes.size(); }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAnimal();
    Task<> HideAnimal();
    Task<> OpenClose();
    Task<> AddAsync();
    void handleButtons(const TouchInfo& touchInfo);
    void AddSplash(Vec3 point);
    void dropOldestSplashes();
    void unsubscribeBucket();

    Ref<StallFruitsResolver> _fruitsResolver;
    bool _isOpen = false;
    Ref<PaintBucketController> _paintBucketController;
    float _splashZ = 0;
    bool _adding = false;
    std::deque<Ref<GameObject>> _splashes; // oldest first
    int _touchSubscription = 0, _colorSubscription = 0;
};

} // namespace wm
