/*
 * Start records the frame's small position and scale; Maximize and MinimizeToBase then switch
 * between that state and one fitted to the main camera. Both also set Maximized and the close
 * button together. The album calls pick a sprite and hand it to ShowSprite, which puts it on the
 * "photo" child's renderer and reports whether that worked.
 */
#include "world/photo_frame/photo_frame_controller.h"

#include "core/helpers/transform_helpers.h"
#include "core/input/touch_inspector.h"
#include "platform/camera/camera.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cctype>

namespace wm {

namespace {
// Share of the view's width that Maximize aims for, and of its height when fitting the width would
// make the frame too tall.
constexpr float kScreenShare = 0.9f;

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for most negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
std::string shortName(const std::string& name) {
    // Keeps what follows the last slash: "album/photo_farm" gives "photo_farm", and a name without
    // a slash comes back whole.
    auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
// The frame's drawn size: its own renderer, else the union of its children's.
Vec2 renderedSize(GameObject& frame) {
    auto renderers = frame.getComponentsInChildren<Renderer>();
    // An own renderer replaces the whole list, so children do not widen the measured size.
    if (auto* own = frame.getComponent<Renderer>()) renderers = {own};
    if (renderers.empty()) return {};
    // Starts from a real renderer's bounds; an empty rectangle would pull the origin into the
    // union.
    Rect r = renderers.front()->bounds();
    for (auto* x : renderers) {
        Rect b = x->bounds();
        r.min = {std::min(r.min.x, b.min.x), std::min(r.min.y, b.min.y)};
        r.max = {std::max(r.max.x, b.max.x), std::max(r.max.y, b.max.y)};
    }
    return r.size();
}
} // namespace

void PhotoFrameController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &PhotoFrameController::TouchInspector_OnTouch);
}

void PhotoFrameController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

void PhotoFrameController::Start() {
    _buttonCancel = transform().find("buttonCancel");
    // Must be taken before the first Maximize, because MinimizeToBase restores exactly these
    // values.
    _basePosition = transform().localPosition();
    _baseScale = transform().localScale();
    _index = 0;
    findPhotoRenderer();
    SetCloseButtonShown(Maximized);
    if (HideOnStart) gameObject().setActive(false);
}

SpriteRenderer* PhotoFrameController::findPhotoRenderer() {
    if (auto* photo = transform().find("photo"))
        _spriteRenderer = photo->gameObject().getComponent<SpriteRenderer>();
    return _spriteRenderer.get();
}

void PhotoFrameController::TouchInspector_OnTouch(TouchInfo& touch) {
    // The button is tested first, so a tap on it never goes on to enlarge the frame, even when
    // MinimizeOnClose is off and nothing else happens.
    if (_buttonCancel && touch.WasOnlyClicked(*_buttonCancel)) {
        if (MinimizeOnClose) MinimizeToBase();
    } else if (touch.WasOnlyClicked(transform())) {
        Maximize();
    }
}

void PhotoFrameController::Maximize() {
    Rescale(kScreenShare);
    if (auto* cam = Camera::main()) {
        Vec3 c = cam->transform().position();
        // Only x and y follow the camera; the frame keeps its own depth.
        transform().setPosition({c.x, c.y, transform().position().z});
    }
    SetCloseButtonShown(true);
    Maximized = true;
}

void PhotoFrameController::Rescale(float targetWidthShare) {
    auto* cam = Camera::main();
    Vec2 size = renderedSize(gameObject());
    // Without a camera or a drawn size the scale stays as it is, which also keeps the divisions
    // below from a zero.
    if (!cam || size.x <= 0 || size.y <= 0) return;
    float h = 2 * cam->orthographicSize;
    float w = h * cam->aspect();
    // The factor applies to the size drawn now, so a second Maximize does not grow the frame
    // further. In a 16 by 10 view, a 4 by 2 frame gets 14.4 / 4 = 3.6 and is 7.2 high. A 4 by 4
    // one would be 14.4 high, so it gets 9 / 4 = 2.25 instead.
    float f = w * targetWidthShare / size.x;
    if (size.y * f > h) f = kScreenShare * h / size.y;
    transform().setLocalScale(transform().localScale() * f);
}

void PhotoFrameController::MinimizeToBase() {
    transform().setLocalPosition(_basePosition);
    transform().setLocalScale(_baseScale);
    SetCloseButtonShown(false);
    Maximized = false;
}

void PhotoFrameController::SetCloseButtonShown(bool shown) {
    if (!_buttonCancel) return;
    TransformHelpers::SetEnabled(*_buttonCancel, shown, true);
    // A hidden button must not catch the taps meant for the frame under it.
    for (auto* c : _buttonCancel->gameObject().getComponentsInChildren<Collider2D>(true))
        c->setEnabled(shown);
}

bool PhotoFrameController::ShowSprite(const Sprite& photo) {
    if (!photo) return false;
    // Looks the renderer up again when the cached one is absent, so a photo can be set before
    // Start has run.
    auto* r = _spriteRenderer.get() ? _spriteRenderer.get() : findPhotoRenderer();
    if (!r) return false;
    r->sprite = photo;
    return true;
}

bool PhotoFrameController::ShowSpriteFromAlbumByIndex(int index) {
    // An index out of range changes neither the photo nor _index.
    if (index < 0 || index >= int(Photos.size())) return false;
    _index = index;
    return ShowSprite(Photos[std::size_t(index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumNext() {
    if (Photos.empty()) return false;
    // Wraps at the end: with three photos, index 2 is followed by 0, and the previous call goes
    // from 0 to 2.
    _index = _index + 1 >= int(Photos.size()) ? 0 : _index + 1;
    return ShowSprite(Photos[std::size_t(_index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumPrev() {
    if (Photos.empty()) return false;
    _index = _index - 1 < 0 ? int(Photos.size()) - 1 : _index - 1;
    return ShowSprite(Photos[std::size_t(_index)]);
}

bool PhotoFrameController::ShowSpriteFromAlbumByName(const std::string& spriteNameStartWith) {
    std::string prefix = lower(spriteNameStartWith);
    // The first match in album order wins, so an empty prefix picks the first photo.
    for (auto& p : Photos)
        if (lower(shortName(p.name)).starts_with(prefix)) return ShowSprite(p);
    return false;
}

std::optional<std::string> PhotoFrameController::SpriteName() const {
    auto* r = _spriteRenderer.get();
    if (!r || !r->sprite) return std::nullopt;
    return shortName(r->sprite.name);
}

WM_REGISTER_COMPONENT(PhotoFrameController, [](auto& t) {
    t.field("Photos", &PhotoFrameController::Photos);
    t.field("MinimizeOnClose", &PhotoFrameController::MinimizeOnClose);
    t.field("HideOnStart", &PhotoFrameController::HideOnStart);
    t.method("Maximize", &PhotoFrameController::Maximize);
    t.method("MinimizeToBase", &PhotoFrameController::MinimizeToBase);
})

} // namespace wm
