/*
 * Draws one index at start and switches each listed object on or off by comparing its position
 * with it.
 */
#include "shell/options/random_text_selector.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/component_registry.h"

namespace wm {

void RandomTextSelector::Start() {
    if (Texts.empty()) {
        Log::warning("{}: RandomTextSelector has no texts to choose from", gameObject().path());
        return;
    }
    // The upper bound has to be exclusive: three texts give 0, 1 or 2.
    int chosen = Random::range(0, int(Texts.size()));
    for (int i = 0; i < int(Texts.size()); ++i)
        if (auto text = Texts[std::size_t(i)].lock()) text->setActive(i == chosen);
}

WM_REGISTER_COMPONENT(RandomTextSelector,
                      [](auto& t) { t.field("Texts", &RandomTextSelector::Texts); })

} // namespace wm
