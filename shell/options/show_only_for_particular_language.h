#pragma once
// Shown only while the current language is `Language`. Once hidden it no longer runs, so it
// stays hidden until its scene is loaded again.

#include "core/settings/language_enum.h"
#include "platform/objects/component.h"

namespace wm {

class ShowOnlyForParticularLanguage : public Component {
public:
    LanguageEnum Language = LanguageEnum::English;

protected:
    void Start() override { apply(); }
    void Update() override { apply(); }

private:
    void apply();
};

} // namespace wm
