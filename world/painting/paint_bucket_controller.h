#pragma once
// The paint bucket: a tap moves on to the next colour of the palette and tints the paint in the
// bucket; the first tap also throws the brush out, which then paints in the new colour (so the
// brush starts with the palette's second colour). Whoever paints in the bucket's colour listens
// to ColorChanged.

#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/tasks/task.h"

#include <vector>

namespace wm {

class PaintBrushController;
class SpriteRenderer;

class PaintBucketController : public Component {
public:
    std::vector<Color> Colors;
    Ref<PaintBrushController> Brush; // inactive until thrown
    Signal<PaintBucketController&, Color> ColorChanged;

    // The palette's current colour; opaque white without a palette.
    Color CurrentColor() const;
    Color ChangeColor();
    Task<> ThrowBrush();

    int colorIndex() const { return _colorIndex; }
    bool brushThrown() const { return bool(_brushInstantiated); }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void tintBucket();

    Ref<SpriteRenderer> _bucketColorsSpriteRenderer;
    Ref<GameObject> _smallBrush;
    int _colorIndex = 0;
    Ref<PaintBrushController> _brushInstantiated;
    int _touchSubscription = 0;
};

} // namespace wm
