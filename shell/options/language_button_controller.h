#pragma once
// The button that opens the language panel shows the flag of the current language, English
// when there is none. A flag the scene data leaves empty is "ui/flag_<language>".

#include "core/events/event_aggregator.h"
#include "core/events/subscriber.h"
#include "core/settings/language_enum.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"

#include <optional>

namespace wm {

class LanguageButtonController : public Component,
                                 public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    Sprite EnglishSprite, SpanishSprite, RussianSprite, GermanSprite, PolishSprite, HindiSprite,
        ArabicSprite, BrazilianSprite, ItalianSprite, FrenchSprite, TurkishSprite, SwedishSprite,
        NorwegianSprite, DutchSprite, CzechSprite;

    // Shows the flag of `selectedLanguage`, else of the current language.
    void ChangeImage(std::optional<LanguageEnum> selectedLanguage = std::nullopt);
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

    // The flag for a language; EnglishSprite for a value outside the enumeration.
    const Sprite& SpriteFor(LanguageEnum language) const;
    // "ui/flag_<language>", or no sprite when the atlas lacks it.
    static Sprite DefaultFlag(LanguageEnum language);

protected:
    void Start() override;
};

} // namespace wm
