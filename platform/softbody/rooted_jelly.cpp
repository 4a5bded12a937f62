#include "platform/softbody/rooted_jelly.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(RootedJelly, [](auto& t) {
    t.field("size", &RootedJelly::size);
    t.field("target", &RootedJelly::target);
    t.field("columns", &RootedJelly::columns);
    t.field("rows", &RootedJelly::rows);
    t.field("maxBend", &RootedJelly::maxBend);
})

void RootedJelly::validate() {
    auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    if (!usable(size.x) || !usable(size.y)) {
        Log::warning("'{}': RootedJelly size is not usable; using 2 x 3", gameObject().path());
        size = {2, 3};
    }
    columns = std::clamp(columns, 1, 32);
    rows = std::clamp(rows, 1, 64);
    if (!std::isfinite(maxBend) || maxBend < 0) maxBend = 0.7f;
}

void RootedJelly::Start() {
    validate();
    mesh_ = gameObject().getComponent<MeshRenderer>();
    started_ = true;
    auto* t = transform().find(target);
    if (!t) {
        Log::warning("'{}': RootedJelly has no '{}'; drawn straight", gameObject().path(), target);
        return;
    }
    target_ = Ref<GameObject>(&t->gameObject());
    restLocal_ = transform().inverseTransformPoint(t->position().xy());
}

Vec2 RootedJelly::height() const {
    return transform().transformPoint({0, size.y}) - transform().transformPoint({0, 0});
}

Vec2 RootedJelly::bend() const {
    auto t = target_.lock();
    if (!t || t->isDestroyed()) return {};
    Vec2 way = t->transform().position().xy() - transform().transformPoint(restLocal_);
    if (!std::isfinite(way.x) || !std::isfinite(way.y)) return {};
    float limit = maxBend * height().length();
    float length = way.length();
    return length > limit && length > 0 ? way * (limit / length) : way;
}

Vec2 RootedJelly::pointWorld(Vec2 uv) const {
    Vec2 straight = transform().transformPoint({(uv.x - 0.5f) * size.x, uv.y * size.y});
    Vec2 b = bend();
    Vec2 up = height();
    float h = up.length();
    if (h <= 0) return straight;
    Vec2 along = up / h, across{along.y, -along.x};
    float sideways = b.x * across.x + b.y * across.y;
    float lengthwise = b.x * along.x + b.y * along.y;
    // Sideways it curves like a stalk (no slope at the root); lengthwise it stretches evenly,
    // and a deep bend shortens it a little so it does not look pulled longer.
    float v = uv.y;
    float curve = v * v;
    float shorten = -(sideways * sideways) / (2 * h) * v;
    return straight + across * (sideways * curve) + along * (lengthwise * v + shorten);
}

Vec2 RootedJelly::tipWorld() const {
    return pointWorld({0.5f, 1});
}

void RootedJelly::LateUpdate() {
    if (!started_) return;
    auto mesh = mesh_.lock();
    if (!mesh || mesh->isDestroyed()) return;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    int across = columns + 1;
    vertices.reserve(std::size_t(across * (rows + 1)));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            Vec2 uv{float(c) / float(columns), float(r) / float(rows)};
            vertices.push_back({pointWorld(uv), uv});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int a = r * across + c, b = a + 1, d = a + across, e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    mesh->setMesh(std::move(vertices), std::move(indices));
}

} // namespace wm
