#pragma once
// A picture frame holding an album of sprites. Tapped, it grows to fill most of the screen and
// centres itself; its close button ("buttonCancel", drawn and touchable only while the frame is
// enlarged) puts it back. The album operations are public so buttons and animation events in the
// scene can bind to them.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace wm {

class SpriteRenderer;
class TouchInfo;
class Transform;

class PhotoFrameController : public Component {
public:
    std::vector<Sprite> Photos;
    bool MinimizeOnClose = true;
    bool HideOnStart = false;
    bool Maximized = false;

    void Maximize();
    void MinimizeToBase();
    bool ShowSpriteFromAlbumByIndex(int index);
    bool ShowSpriteFromAlbumNext();
    bool ShowSpriteFromAlbumPrev();
    // The first photo whose name (after its atlas) begins with the prefix, ignoring case.
    bool ShowSpriteFromAlbumByName(const std::string& spriteNameStartWith);
    bool ShowSprite(const Sprite& photo);
    // The name of the sprite on show, after its atlas ("photo_farm"), or none.
    std::optional<std::string> SpriteName() const;

    int index() const { return _index; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touch);
    void Rescale(float targetWidthShare);
    void SetCloseButtonShown(bool shown);
    SpriteRenderer* findPhotoRenderer();

    Transform* _buttonCancel = nullptr;
    Vec3 _basePosition;
    Vec2 _baseScale{1, 1};
    int _index = 0;
    Ref<SpriteRenderer> _spriteRenderer;
    int _touchSubscription = 0;
};

} // namespace wm
