/*
 * Rearranges existing language buttons; it creates none. On each enable the wanted order is
 * computed, the marks are looked up again, and the buttons are moved one by one before the spacer
 * and the scroll position are set. A button is reached through its "Mark" child, so one without a
 * mark keeps its place among the unmoved children.
 */
#include "shell/options/language_panel_extension.h"

#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_scroll_view.h"
#include "shell/options/language_text.h"

#include <algorithm>

namespace wm {

void LanguagePanelExtension::OnEnable() {
    AddButtons();
}

std::vector<std::string> LanguagePanelExtension::GetLangOrders() {
    std::vector<std::string> order;
    if (GlobalSettings::CurrentLanguage)
        order.push_back(LanguageNames::Name(GlobalSettings::CurrentLanguage));
    // With Czech current, Czech is already in front and is skipped when the enumeration reaches
    // it. With no current language this is the plain enumeration order.
    for (const auto& [name, language] : EnumNames<LanguageEnum>::values())
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    return order;
}

void LanguagePanelExtension::AddButtons() {
    auto order = GetLangOrders();
    findMarks(order);
    // Sending each button to the end in turn leaves them in this order: after Czech, English and
    // German have moved, the list ends in Czech, English, German. The spacer must therefore move
    // after them.
    for (const auto& name : order)
        moveLast(LanguageText::Lower(name));
    if (auto* spacer = transform().find(kSpacer))
        spacer->setSiblingIndex(transform().childCount() - 1);
    scrollToStart();
}

void LanguagePanelExtension::findMarks(const std::vector<std::string>& order) {
    _marks.clear();
    for (const auto& name : order)
        if (auto* mark = transform().find(name + "Button/Mark"))
            _marks.emplace_back(&mark->gameObject());
}

// Taking a button out of the list and putting it back at the end is moving it to the end.
void LanguagePanelExtension::moveLast(const std::string& lowerName) const {
    for (const auto& mark : _marks) {
        auto m = mark.lock();
        GameObject* button = m ? m->parent() : nullptr;
        // Both sides are in lower case here, and the first button whose name contains the text is
        // the one moved.
        if (!button || LanguageText::Lower(button->name()).find(lowerName) == std::string::npos)
            continue;
        button->transform().setSiblingIndex(transform().childCount() - 1);
        return;
    }
}

void LanguagePanelExtension::scrollToStart() const {
    GameObject* view = gameObject().parent();
    auto* scroll = view ? view->getComponent<UiScrollView>() : nullptr;
    if (scroll) scroll->setNormalizedPosition({-1, 0}); // clamped: the start of the list
}

WM_REGISTER_COMPONENT(LanguagePanelExtension,
                      [](auto& t) { t.method("AddButtons", &LanguagePanelExtension::AddButtons); })

} // namespace wm
