/*
 * Keeps the UiImage on the same object showing the flag of a language. Both the component's start
 * and each settings event lead to ChangeImage, which settles on a language and asks SpriteFor for
 * the flag held in the component's own fields. If that field is empty, DefaultFlag looks in the
 * atlas instead. No result is cached, so each call works from the settings as they are at that
 * moment.
 */
#include "shell/options/language_button_controller.h"

#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/core/text.h"
#include "platform/render/atlas_library.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_image.h"

#include <cctype>

namespace wm {

void LanguageButtonController::Start() {
    Events::EventAggregator::Instance().SubscribeEvent(this);
    ChangeImage();
}

// The event is not examined, so a change of the sound setting also sets the flag again.
void LanguageButtonController::OnEventHandler(const Events::GlobalSettingsChanged&) {
    ChangeImage();
}

void LanguageButtonController::ChangeImage(std::optional<LanguageEnum> selectedLanguage) {
    // The argument wins over the stored setting. Both may be empty, which is why English is filled
    // in below.
    auto language = selectedLanguage ? selectedLanguage : GlobalSettings::CurrentLanguage;
    auto* image = gameObject().getComponent<UiImage>();
    if (!image) return;
    const Sprite& chosen = SpriteFor(language.value_or(LanguageEnum::English));
    // If the atlas has no flag either, the image gets an empty sprite; the former flag does not
    // stay.
    image->sprite = chosen ? chosen : DefaultFlag(language.value_or(LanguageEnum::English));
}

// Flags the scene data leaves out come from the ui atlas by name.
Sprite LanguageButtonController::DefaultFlag(LanguageEnum language) {
    std::string name = LanguageNames::Name(language);
    if (name.empty()) name = "English";
    // The name is lowered before the lookup: "Czech" asks for "ui/flag_czech".
    return AtlasLibrary::instance().find("ui/flag_" + text::toLower(name)).value_or(Sprite{});
}

const Sprite& LanguageButtonController::SpriteFor(LanguageEnum language) const {
    // Without a default case a compiler can warn about an enumerator that has no flag here. A new
    // language also needs its field and its registration below.
    switch (language) {
    case LanguageEnum::English:
        return EnglishSprite;
    case LanguageEnum::Spanish:
        return SpanishSprite;
    case LanguageEnum::Russian:
        return RussianSprite;
    case LanguageEnum::German:
        return GermanSprite;
    case LanguageEnum::Polish:
        return PolishSprite;
    case LanguageEnum::Hindi:
        return HindiSprite;
    case LanguageEnum::Arabic:
        return ArabicSprite;
    case LanguageEnum::Brazilian:
        return BrazilianSprite;
    case LanguageEnum::Italian:
        return ItalianSprite;
    case LanguageEnum::French:
        return FrenchSprite;
    case LanguageEnum::Turkish:
        return TurkishSprite;
    case LanguageEnum::Swedish:
        return SwedishSprite;
    case LanguageEnum::Norwegian:
        return NorwegianSprite;
    case LanguageEnum::Dutch:
        return DutchSprite;
    case LanguageEnum::Czech:
        return CzechSprite;
    }
    return EnglishSprite;
}

// The strings are the names by which scene data fills the sprites, so renaming one cuts existing
// data off from its field.
WM_REGISTER_COMPONENT(LanguageButtonController, [](auto& t) {
    t.field("EnglishSprite", &LanguageButtonController::EnglishSprite);
    t.field("SpanishSprite", &LanguageButtonController::SpanishSprite);
    t.field("RussianSprite", &LanguageButtonController::RussianSprite);
    t.field("GermanSprite", &LanguageButtonController::GermanSprite);
    t.field("PolishSprite", &LanguageButtonController::PolishSprite);
    t.field("HindiSprite", &LanguageButtonController::HindiSprite);
    t.field("ArabicSprite", &LanguageButtonController::ArabicSprite);
    t.field("BrazilianSprite", &LanguageButtonController::BrazilianSprite);
    t.field("ItalianSprite", &LanguageButtonController::ItalianSprite);
    t.field("FrenchSprite", &LanguageButtonController::FrenchSprite);
    t.field("TurkishSprite", &LanguageButtonController::TurkishSprite);
    t.field("SwedishSprite", &LanguageButtonController::SwedishSprite);
    t.field("NorwegianSprite", &LanguageButtonController::NorwegianSprite);
    t.field("DutchSprite", &LanguageButtonController::DutchSprite);
    t.field("CzechSprite", &LanguageButtonController::CzechSprite);
})

} // namespace wm
