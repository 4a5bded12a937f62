// The engine linked without the game: a runtime runs frames of a scene of engine components.
// It fails to link when platform/ calls into game code.

#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

#include <cstdio>

int main() {
    wm::Runtime runtime;
    auto op = runtime.scenes().loadSceneFromText(
        "Alone", R"({"objects": [{"name": "Ball", "position": [0, 3], "components": [
            {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})");
    for (int i = 0; i < 30; ++i)
        runtime.frame(1.0 / 60.0);
    if (!op->isDone() || op->failed()) {
        std::fprintf(stderr, "platform alone: the scene did not load\n");
        return 1;
    }
    std::printf("platform alone: %zu objects after 30 frames\n", runtime.world().liveObjectCount());
    return runtime.world().liveObjectCount() == 1 ? 0 : 1;
}
