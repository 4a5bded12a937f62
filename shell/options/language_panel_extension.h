#pragma once
// Orders the scrollable list of language buttons each time it is shown: the current language
// first, then the others in the game's order, the spacer last, scrolled back to the start.
// Sits on the list's content, whose parent carries the scroll view.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

#include <string>
#include <vector>

namespace wm {

class LanguagePanelExtension : public Component {
public:
    static constexpr const char* kSpacer = "_spacer";

    void AddButtons();
    // The current language's name (when set), then every language not yet named, in order.
    static std::vector<std::string> GetLangOrders();

protected:
    void OnEnable() override;

private:
    void findMarks(const std::vector<std::string>& order);
    void moveLast(const std::string& lowerName) const;
    void scrollToStart() const;

    std::vector<Ref<GameObject>> _marks;
};

} // namespace wm
