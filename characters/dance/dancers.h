#pragma once
// The scene's dancers and eaters: the objects tagged "canDance", without the soft bodies'
// reference points (their names hold "Point") and without inactive ones.

#include <vector>

namespace wm {

class GameObject;

class Dancers {
public:
    static std::vector<GameObject*> active();
    // One of them drawn uniformly; null when there is none.
    static GameObject* random();
};

} // namespace wm
