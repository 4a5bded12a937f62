/*
 * Finds where on a soft character a touch began, and tells wild scribbles from other touches. The
 * start must first hit one of the character's points or lie inside its drawn ring; only then are
 * the two child areas looked up among the start hits. A result with both flags false is still a
 * touch on the character, unlike an empty one.
 */
#include "characters/touch_areas.h"

#include "core/input/touch_info.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/softbody/jelly_sprite.h"

#include <algorithm>

namespace wm {

namespace {
constexpr int kWildScribbleChanges = 8;

bool holds(const std::vector<InstanceId>& ids, const Transform& t) {
    return std::find(ids.begin(), ids.end(), t.instanceId()) != ids.end();
}

// Even-odd test: each edge to the right of p flips the answer. In the square (0,0) to (2,2), p =
// (1,1) has only the edge x = 2 to its right, so one flip gives true. An empty polygon skips the
// loop and gives false.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // The height test comes first and also drops level edges, for which the division would be
        // by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Between two of the rim's circles, outside the centre's area, the drawing is still there.
bool onDrawing(const Transform& character, const TouchInfo& touch) {
    auto* jelly = character.gameObject().getComponent<JellySprite>();
    auto* camera = Camera::main();
    if (!jelly || !camera || !jelly->pointsReady()) return false;
    return inside(jelly->ringWorld(), camera->screenToWorldPoint(touch.StartPosition.xy()));
}
} // namespace

std::optional<TouchAreas> TouchAreas::of(const Transform& character, const JellyPoints& points,
                                         const TouchInfo& touch) {
    if (!points.bound()) return std::nullopt;
    if (!points.anyIn(touch.StartInstancesIds) && !onDrawing(character, touch)) return std::nullopt;
    auto* body = character.find("soundsArea");
    auto* head = character.find("talkArea");
    if (!body || !head) return std::nullopt;
    return TouchAreas{holds(touch.StartInstancesIds, *body), holds(touch.StartInstancesIds, *head)};
}

bool TouchAreas::isWildScribble(const TouchInfo& touch) {
    return touch.DirectionChangeCount >= kWildScribbleChanges &&
           touch.TotalDistance() > float(Application::screenWidth());
}

} // namespace wm
