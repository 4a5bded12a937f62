#pragma once
// The interchangeable face parts of a soft character (eyes open, closed or crazy, and several
// mouths). An expression hides every part and switches a few on again.

#include "platform/objects/game_object.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace wm {

class JellyFace {
public:
    Ref<GameObject> _eyeR, _eyeL, _eyesClosed, _mouthStandard, _mouthCurious, _mouthHappy,
        _eyesCrazy, _mouthTongue;
    // The parts that were found, in a fixed order; hideAll() switches them off.
    std::vector<Ref<GameObject>> _bodyElements;

    // Looks the parts up below the object named `ownerName`, inactive ones included; a part that
    // is not there is left out.
    void find(const std::string& ownerName);

    void hideAll() const;
    // Hides every part, then switches on the given ones (missing ones are skipped).
    void showOnly(std::initializer_list<const Ref<GameObject>*> parts) const;
    static void setActive(const Ref<GameObject>& part, bool active);
    // A named state of the tongue mouth's animation player.
    void playTongue(const std::string& state) const;

    // The expressions.
    void smile() const { showOnly({&_eyesClosed, &_mouthHappy}); }
    void curious() const { showOnly({&_eyesClosed, &_mouthCurious}); }
    void normal() const { showOnly({&_eyeR, &_eyeL, &_mouthStandard}); }
    void notMe() const { showOnly({&_eyesClosed, &_mouthStandard}); }
    void crazy() const;
    void laughing() const;

    // Snoring: the curious mouth's vertical scale grows by `dy`, or the mouth moves up by `dy`.
    void stretchCuriousMouth(float dy) const;
    void raiseCuriousMouth(float dy) const;
};

} // namespace wm
