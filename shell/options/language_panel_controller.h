#pragma once
// The language panel: one button per language, named after it ("CzechButton"), each with a
// "Mark" child that ticks the current one. A click changes the language, announces it and
// closes the panel.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

#include <string>
#include <vector>

namespace wm {

class LanguagePanelController : public Component {
public:
    // `name` is a button's name or a language's ("CzechButton", "Czech"). A name that matches
    // no language chooses English.
    void ChangeLanguage(const std::string& name, bool raiseEvent, bool closePanel);

    const std::vector<Ref<GameObject>>& Marks() const { return _marks; }

protected:
    void Start() override;

private:
    void findButtons();
    void tick(const std::string& name) const;
    static void closePanel();

    std::vector<Ref<GameObject>> _marks;
};

} // namespace wm
