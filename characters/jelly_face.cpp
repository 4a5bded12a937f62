/*
 * Looks a character's face parts up by name and turns them into expressions. Each expression goes
 * through showOnly(), which switches the whole list off before its chosen parts go on, so parts of
 * two expressions never mix. find() has to run first, because hideAll() walks only the list built
 * there.
 */
#include "characters/jelly_face.h"

#include "core/helpers/nimbus_helper.h"
#include "platform/animation/animator.h"

namespace wm {

void JellyFace::find(const std::string& ownerName) {
    auto part = [&](const char* name) {
        return Ref<GameObject>(NimbusHelper::FindInActiveObjectByName(name, ownerName));
    };
    _eyeR = part("eye_r");
    _eyeL = part("eye_l");
    _eyesClosed = part("eyes_closed");
    _mouthStandard = part("mouth_standard");
    _mouthHappy = part("mouth_happy");
    _eyesCrazy = part("eyes_crazy");
    _mouthTongue = part("mouth_tongue");
    _mouthCurious = part("mouth_curious");

    // Emptied first, so a repeated find() neither lists a part twice nor keeps those of an earlier
    // owner.
    _bodyElements.clear();
    for (auto* p : {&_eyeR, &_eyeL, &_eyesClosed, &_mouthStandard, &_mouthCurious, &_mouthHappy,
                    &_eyesCrazy, &_mouthTongue})
        if (*p) _bodyElements.push_back(*p);
}

void JellyFace::setActive(const Ref<GameObject>& part, bool active) {
    // A reference can still lock after its object was destroyed, so both are checked; a lost part
    // is skipped.
    if (auto o = part.lock(); o && !o->isDestroyed()) o->setActive(active);
}

void JellyFace::hideAll() const {
    for (auto& p : _bodyElements)
        setActive(p, false);
}

void JellyFace::showOnly(std::initializer_list<const Ref<GameObject>*> parts) const {
    hideAll();
    for (auto* p : parts)
        setActive(*p, true);
}

void JellyFace::playTongue(const std::string& state) const {
    auto mouth = _mouthTongue.lock();
    if (!mouth || mouth->isDestroyed()) return;
    if (auto* animator = mouth->getComponent<Animator>()) animator->Play(state);
}

void JellyFace::crazy() const {
    showOnly({&_eyesCrazy, &_mouthTongue});
    playTongue("TongueSlow");
}

void JellyFace::laughing() const {
    showOnly({&_eyesClosed, &_mouthTongue});
    playTongue("TongueFast");
}

void JellyFace::stretchCuriousMouth(float dy) const {
    if (auto mouth = _mouthCurious.lock(); mouth && !mouth->isDestroyed()) {
        // The change adds up over calls: from a y scale of 1, two calls with 0.1 give 1.2, and a
        // negative dy shrinks it again.
        Vec2 s = mouth->transform().localScale();
        mouth->transform().setLocalScale({s.x, s.y + dy});
    }
}

void JellyFace::raiseCuriousMouth(float dy) const {
    if (auto mouth = _mouthCurious.lock(); mouth && !mouth->isDestroyed())
        mouth->transform().translate({0, dy, 0});
}

} // namespace wm
