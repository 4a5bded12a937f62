/*
 * Looks up the adult-facing texts in a table built at compile time: the key picks the row and the
 * language index picks the column. A lookup scans the rows from the top and returns a view into
 * the table, so it copies no text and the view lasts as long as the program. The table is
 * constant, so no call changes it and no set-up has to come first. Column order is the contract
 * with the rest of the package: Localization passes an index from LanguageTable::indexOf, which
 * counts the same languages in the same order.
 */
#include "platform/localization/text_table.h"

#include "platform/localization/languages.h"

#include <array>

namespace wm {
namespace {

// The width comes from languages.h, where each X entry adds 1: ten languages with voice lines and
// five without give 15. A language added there widens the array in Row, and each row then needs
// one more text, at its end because new numbers go last.
constexpr std::size_t kLanguages = kLanguageCount;

// One row per text; columns in the order of the game's language numbers (languages.h):
// English, Polish, Russian, Spanish, German, Hindi, Arabic, Brazilian, Italian, French,
// Turkish, Swedish, Norwegian, Dutch, Czech. A row with a column missing does not compile.
struct Row {
    // Compared byte for byte, so letter case counts: "options.title" finds a row, "Options.Title"
    // does not. Keep keys unique: get stops at the first match, so a second row with the same key
    // would never be reached, though keys() would list it.
    std::string_view key;
    // Position alone ties a text to its language. In "common.yes", index 7 is Brazilian and gives
    // "Sim", and index 14 is Czech and gives "Ano". Two swapped neighbours still compile and would
    // show Polish readers the Russian text. Adjacent literals with no comma between them join into
    // one column, as in the long French text of "lock.confirm".
    std::array<std::string_view, kLanguages> text;
};

// French puts a no-break space before ? ! and :.
constexpr Row kRows[] = {
    {"options.title",
     {"Settings", "Ustawienia", "Настройки", "Ajustes", "Einstellungen", "सेटिंग्स", "الإعدادات",
      "Configurações", "Impostazioni", "Paramètres", "Ayarlar", "Inställningar", "Innstillinger",
      "Instellingen", "Nastavení"}},
    {"options.sound",
     {"Sounds", "Dźwięki", "Звуки", "Sonidos", "Geräusche", "ध्वनि प्रभाव", "المؤثرات الصوتية",
      "Sons", "Suoni", "Sons", "Sesler", "Ljud", "Lyder", "Geluiden", "Zvuky"}},
    {"options.music",
     {"Music", "Muzyka", "Музыка", "Música", "Musik", "संगीत", "الموسيقى", "Música", "Musica",
      "Musique", "Müzik", "Musik", "Musikk", "Muziek", "Hudba"}},
    {"options.voiceover",
     {"Voice-over", "Głosy", "Озвучка", "Voces", "Stimmen", "आवाज़ें", "التعليق الصوتي", "Vozes",
      "Voci", "Voix", "Seslendirme", "Röster", "Stemmer", "Stemmen", "Hlasy"}},
    {"options.language",
     {"Language", "Język", "Язык", "Idioma", "Sprache", "भाषा", "اللغة", "Idioma", "Lingua",
      "Langue", "Dil", "Språk", "Språk", "Taal", "Jazyk"}},
    {"options.privacy_policy",
     {"Privacy policy", "Polityka prywatności", "Политика конфиденциальности",
      "Política de privacidad", "Datenschutzerklärung", "गोपनीयता नीति", "سياسة الخصوصية",
      "Política de privacidade", "Informativa sulla privacy", "Politique de confidentialité",
      "Gizlilik politikası", "Integritetspolicy", "Personvernerklæring", "Privacybeleid",
      "Zásady ochrany osobních údajů"}},
    {"gate.prompt",
     {"For parents: tap the right answer", "Dla rodziców: dotknij prawidłowej odpowiedzi",
      "Для родителей: нажмите на правильный ответ", "Para padres: toca la respuesta correcta",
      "Für Eltern: Tippe auf die richtige Antwort", "माता-पिता के लिए: सही उत्तर पर टैप करें",
      "للوالدين: انقر على الإجابة الصحيحة", "Para os pais: toque na resposta certa",
      "Per i genitori: tocca la risposta giusta",
      "Pour les parents\u00a0: touchez la bonne réponse", "Ebeveynler için: doğru cevaba dokunun",
      "För föräldrar: tryck på rätt svar", "For foreldre: trykk på riktig svar",
      "Voor ouders: tik op het juiste antwoord", "Pro rodiče: klepněte na správnou odpověď"}},
    {"quit.question",
     {"Do you want to leave?", "Czy chcesz wyjść?", "Вы хотите выйти?", "¿Quieres salir?",
      "Möchtest du das Spiel beenden?", "क्या आप बाहर निकलना चाहते हैं?", "هل تريد المغادرة؟",
      "Você quer sair?", "Vuoi uscire?", "Voulez-vous quitter\u00a0?", "Çıkmak istiyor musunuz?",
      "Vill du avsluta?", "Vil du avslutte?", "Wil je stoppen?", "Chcete odejít?"}},
    {"common.yes",
     {"Yes", "Tak", "Да", "Sí", "Ja", "हाँ", "نعم", "Sim", "Sì", "Oui", "Evet", "Ja", "Ja", "Ja",
      "Ano"}},
    {"common.no",
     {"No", "Nie", "Нет", "No", "Nein", "नहीं", "لا", "Não", "No", "Non", "Hayır", "Nej", "Nei",
      "Nee", "Ne"}},
    {"lock.confirm",
     {"Keep the child in this scene? Slide the lock again to unlock.",
      "Zatrzymać dziecko w tej scenie? Przesuń kłódkę ponownie, aby odblokować.",
      "Оставить ребёнка в этой сцене? Чтобы разблокировать, сдвиньте замок ещё раз.",
      "¿Mantener al niño en esta escena? Desliza el candado otra vez para desbloquear.",
      "Das Kind in dieser Szene halten? Zum Entsperren das Schloss noch einmal schieben.",
      "बच्चे को इसी दृश्य में रखें? खोलने के लिए ताले को फिर से खिसकाएँ।",
      "هل تريد إبقاء الطفل في هذا المشهد؟ اسحب القفل مرة أخرى لفتحه.",
      "Manter a criança nesta cena? Deslize o cadeado de novo para desbloquear.",
      "Tenere il bambino in questa scena? Fai scorrere di nuovo il lucchetto per sbloccare.",
      "Garder l'enfant dans cette scène\u00a0? Faites glisser le cadenas à nouveau pour "
      "déverrouiller.",
      "Çocuk bu sahnede kalsın mı? Kilidi açmak için tekrar kaydırın.",
      "Ska barnet stanna i den här scenen? Dra låset igen för att låsa upp.",
      "Skal barnet bli i denne scenen? Skyv låsen igjen for å låse opp.",
      "Het kind in deze scène houden? Schuif het slot opnieuw om te ontgrendelen.",
      "Nechat dítě v této scéně? Pro odemčení posuňte zámek znovu."}},
    {"rating.question",
     {"Do you enjoy the game?", "Czy podoba Ci się gra?", "Вам нравится игра?",
      "¿Te gusta el juego?", "Gefällt dir das Spiel?", "क्या आपको यह खेल पसंद है?",
      "هل تستمتع باللعبة؟", "Você está gostando do jogo?", "Ti piace il gioco?",
      "Le jeu vous plaît-il\u00a0?", "Oyunu beğendiniz mi?", "Tycker du om spelet?",
      "Liker du spillet?", "Vind je het spel leuk?", "Líbí se vám hra?"}},
    {"rating.please_rate",
     {"Thank you! Would you rate the game in the store?", "Dziękujemy! Czy ocenisz grę w sklepie?",
      "Спасибо! Оцените, пожалуйста, игру в магазине.",
      "¡Gracias! ¿Valorarías el juego en la tienda?",
      "Danke! Möchtest du das Spiel im Store bewerten?", "धन्यवाद! क्या आप स्टोर में इस खेल को रेटिंग देंगे?",
      "شكرًا لك! هل تقيّم اللعبة في المتجر؟", "Obrigado! Você pode avaliar o jogo na loja?",
      "Grazie! Vuoi valutare il gioco nello store?",
      "Merci\u00a0! Voulez-vous noter le jeu dans la boutique\u00a0?",
      "Teşekkürler! Oyunu mağazada değerlendirir misiniz?",
      "Tack! Vill du betygsätta spelet i butiken?", "Takk! Vil du vurdere spillet i butikken?",
      "Bedankt! Wil je het spel beoordelen in de winkel?", "Děkujeme! Ohodnotíte hru v obchodě?"}},
    {"rating.rate",
     {"Rate", "Oceń", "Оценить", "Valorar", "Bewerten", "रेटिंग दें", "قيّم", "Avaliar", "Valuta",
      "Noter", "Değerlendir", "Betygsätt", "Vurder", "Beoordelen", "Ohodnotit"}},
    {"rating.sorry",
     {"We are sorry. Tell us what we can do better.",
      "Przykro nam. Napisz nam, co możemy poprawić.",
      "Нам очень жаль. Напишите нам, что можно улучшить.",
      "Lo sentimos. Cuéntanos qué podemos mejorar.",
      "Das tut uns leid. Schreib uns, was wir besser machen können.",
      "हमें खेद है। हमें बताएँ कि हम क्या बेहतर कर सकते हैं।", "نحن آسفون. أخبرنا بما يمكننا تحسينه.",
      "Sentimos muito. Conte para nós o que podemos melhorar.",
      "Ci dispiace. Dicci cosa possiamo migliorare.",
      "Nous sommes désolés. Dites-nous ce que nous pouvons améliorer.",
      "Üzgünüz. Neyi daha iyi yapabileceğimizi bize yazın.",
      "Vi beklagar. Berätta för oss vad vi kan göra bättre.",
      "Det beklager vi. Fortell oss hva vi kan gjøre bedre.",
      "Dat spijt ons. Laat ons weten wat we beter kunnen doen.",
      "Mrzí nás to. Napište nám, co můžeme zlepšit."}},
    {"rating.why_not",
     {"What did you not like?", "Co Ci się nie podobało?", "Что вам не понравилось?",
      "¿Qué no te gustó?", "Was hat dir nicht gefallen?", "आपको क्या पसंद नहीं आया?",
      "ما الذي لم يعجبك؟", "Do que você não gostou?", "Cosa non ti è piaciuto?",
      "Qu'est-ce qui ne vous a pas plu\u00a0?", "Neyi beğenmediniz?", "Vad tyckte du inte om?",
      "Hva likte du ikke?", "Wat vond je niet leuk?", "Co se vám nelíbilo?"}},
    {"rating.reason_few_scenes",
     {"Too few scenes", "Za mało scen", "Мало сцен", "Pocas escenas", "Zu wenige Szenen",
      "बहुत कम दृश्य", "مشاهد قليلة جدًا", "Poucas cenas", "Troppe poche scene", "Trop peu de scènes",
      "Çok az sahne", "För få scener", "For få scener", "Te weinig scènes", "Málo scén"}},
    {"rating.reason_ads",
     {"Ads", "Reklamy", "Реклама", "Anuncios", "Werbung", "विज्ञापन", "الإعلانات", "Anúncios",
      "Pubblicità", "Publicités", "Reklamlar", "Reklam", "Reklame", "Advertenties", "Reklamy"}},
    {"rating.reason_other",
     {"Something else", "Coś innego", "Другое", "Otra cosa", "Etwas anderes", "कुछ और", "شيء آخر",
      "Outra coisa", "Altro", "Autre chose", "Başka bir şey", "Något annat", "Noe annet",
      "Iets anders", "Něco jiného"}},
    {"rating.write_email",
     {"Write to us", "Napisz do nas", "Написать нам", "Escríbenos", "Schreib uns", "हमें लिखें",
      "راسلنا", "Escreva para nós", "Scrivici", "Écrivez-nous", "Bize yazın", "Skriv till oss",
      "Skriv til oss", "Schrijf ons", "Napište nám"}},
    {"rating.not_now",
     {"Not now", "Nie teraz", "Не сейчас", "Ahora no", "Nicht jetzt", "अभी नहीं", "ليس الآن",
      "Agora não", "Non ora", "Pas maintenant", "Şimdi değil", "Inte nu", "Ikke nå", "Niet nu",
      "Teď ne"}},
};

} // namespace

// Bad input is answered in two ways: an unknown key gives nullopt, which Localization::text turns
// into a warning and an empty string, while a bad index gives English. So get("common.no", 1) is
// "Nie", get("common.no", 99) is "No" and get("common.maybe", 1) is nullopt. The result does not
// show that an index was replaced.
std::optional<std::string_view> TextTable::get(std::string_view key, int languageIndex) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With 15
    // languages, 14 is the last index kept and 15 becomes 0, the number languages.h gives English.
    // This must come before the loop, since indexing the array out of range is undefined
    // behaviour.
    if (languageIndex < 0 || std::size_t(languageIndex) >= kLanguages) languageIndex = 0;
    // A linear scan that costs one comparison per row up to the match; an unknown key is compared
    // with them all. The comparison is by content, not address, so a key built at run time matches
    // as well as a literal.
    for (auto& row : kRows)
        if (row.key == key) return row.text[std::size_t(languageIndex)];
    // A row that held an empty text would still return an engaged optional, so callers can tell it
    // from an unknown key.
    return std::nullopt;
}

// Builds a new vector on each call, in table order. The views in it point into the table, not into
// the vector, so they stay valid after the vector is gone.
std::vector<std::string_view> TextTable::keys() {
    std::vector<std::string_view> out;
    for (auto& row : kRows)
        out.push_back(row.key);
    return out;
}

} // namespace wm
