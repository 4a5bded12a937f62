#pragma once
// The harness for world objects: the character harness (the game's own sounds, atlases and
// animations, a camera of orthographic size 5 over 1280 x 720, a touch inspector, a floor at
// y = -4.5) plus templates written in the test.

#include "characters/character_fixture.h"
#include "platform/scene/template_library.h"

#include <string>
#include <vector>

namespace wm::test {

class WorldFixture : public CharacterFixture {
protected:
    static void addTemplate(const std::string& name, const std::string& json) {
        TemplateLibrary::instance().add(name, json);
    }
    // The scene: camera, touch inspector, floor and these objects (object JSON).
    void loadWorld(const std::vector<std::string>& objects) { loadCharacters(objects); }

    template <class T>
    T* get(const std::string& path) {
        auto* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Names of the children of an object, in order.
    std::vector<std::string> childNames(const std::string& path) {
        std::vector<std::string> out;
        if (auto* o = object(path))
            for (auto& c : o->children())
                if (!c->isDestroyed()) out.push_back(c->name());
        return out;
    }
    void touchDown(Vec2 world, int finger = 0) {
        input().touchDown(finger, pixelOf(world));
        step();
    }
    void touchUp(Vec2 world, int finger = 0) {
        input().touchUp(finger, pixelOf(world));
        step();
    }
    void tapWorld(Vec2 world) { tap(pixelOf(world)); }
    // A quick swipe from `from` to `to` over a few frames.
    void swipeWorld(Vec2 from, Vec2 to, int finger = 0) {
        std::vector<Vec2> path;
        for (int i = 1; i <= 6; ++i)
            path.push_back(pixelOf(Vec2::lerp(from, to, float(i) / 6)));
        drag(pixelOf(from), path, finger);
    }
};

} // namespace wm::test
