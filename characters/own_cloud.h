#pragma once
// The small cloud a character rides (its descendant "cloud"): a sprite with the children
// "cloudBack" and "shadow" and the puff of particles "cloud_explosion". The waits between the
// steps belong to the character's own sequences.

#include "platform/objects/game_object.h"

namespace wm {

class OwnCloud {
public:
    Ref<GameObject> _cloud;

    // Switches the cloud on with a puff.
    void appear() const;
    void endPuff() const;
    // Hides the cloud's pictures and puffs; vanish() switches it off afterwards.
    void burst() const;
    void vanish() const;

private:
    void puff(bool on) const;
    void showPictures(bool on) const;
};

} // namespace wm
