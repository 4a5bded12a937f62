/*
 * Collects texts from several sources into one list and boils such a list down to its distinct
 * characters. Each helper appends entries to the same vector, giving the text, the font it is
 * drawn in and where it came from. gather runs the helpers in turn, with the scene files last, and
 * characters decodes the texts into a sorted set and encodes that again as UTF-8. Problems with
 * scene files are logged rather than thrown, so the caller has to judge from the origins whether
 * any scene text was found.
 */
#include "shipped_texts.h"

#include "platform/core/log.h"
#include "platform/localization/language_table.h"
#include "platform/localization/text_table.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_script.h"
#include "shell/parental_gate/calculator_manager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace wm {

namespace {

namespace fs = std::filesystem;

// Tries every key in every language by index; a pair for which the table returns nothing adds no
// entry.
void addTableTexts(std::vector<ShippedText>& out) {
    for (auto key : TextTable::keys())
        for (int i = 0; i < int(LanguageTable::all().size()); ++i)
            if (auto text = TextTable::get(key, i))
                out.push_back({std::string(*text), FontLibrary::kDefaultFont,
                               "text table " + std::string(key)});
}

void addLanguageNames(std::vector<ShippedText>& out) {
    for (auto& language : LanguageTable::all())
        out.push_back({language.nativeName, FontLibrary::kDefaultFont, "language names"});
}

// Both the question and each of its answers are drawn, so both are gathered.
void addGateTexts(std::vector<ShippedText>& out) {
    for (auto& set : CalculatorManager::BuiltInQuestions()) {
        out.push_back({set.Question, FontLibrary::kDefaultFont, "parental gate"});
        for (auto& answer : set.Answers())
            out.push_back({answer, FontLibrary::kDefaultFont, "parental gate"});
    }
}

// Counters, frame rates and the diagnostic log overlay are formatted at run time from ASCII.
void addRuntimeAscii(std::vector<ShippedText>& out) {
    std::string ascii;
    // Runs from the space to '~' (0x7E), 95 characters; control characters and DEL stay out.
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    out.push_back({ascii, FontLibrary::kDefaultFont, "numbers and diagnostic lines"});
}

// The shaper draws a dotted circle under a mark left without its base, as when a narrow box
// wraps a Devanagari word inside a cluster.
void addShaperCharacters(std::vector<ShippedText>& out) {
    // Listed once per font because entries are tied to a font; characters() still yields it once.
    out.push_back({"\u25CC", FontLibrary::kDefaultFont, "shaper's dotted circle"});
    out.push_back({"\u25CC", "LohitDevanagari", "shaper's dotted circle"});
}

// Any "text" member holding a string, wherever it sits (components, overrides of templates).
void addJsonTexts(const nlohmann::json& node, const std::string& origin,
                  std::vector<ShippedText>& out) {
    // The font is taken from the same object as the text and is not inherited.
    // {"text":"Hi","font":"A","items":[{"text":"Yo"}]} gives "Hi" in A and "Yo" in the default
    // font.
    if (node.is_object()) {
        auto text = node.find("text");
        if (text != node.end() && text->is_string()) {
            auto font = node.find("font");
            out.push_back({text->get<std::string>(),
                           font != node.end() && font->is_string() ? font->get<std::string>()
                                                                   : FontLibrary::kDefaultFont,
                           origin});
        }
    }
    // Goes on into objects and arrays even after a match, since a node with its own text can hold
    // others deeper down.
    if (node.is_structured())
        for (auto& child : node)
            addJsonTexts(child, origin, out);
}

void addSceneTexts(const fs::path& scenesDir, std::vector<ShippedText>& out) {
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error code, a directory that cannot be opened or advanced ends the loop instead of
    // throwing; files found until then are still read.
    for (auto it = fs::recursive_directory_iterator(scenesDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) Log::error("cannot list scene files under {}: {}", scenesDir.string(), ec.message());
    // Directory order is unspecified, so sorting keeps the list and the log the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::ifstream in(file);
        // The false turns parse exceptions off: broken JSON comes back as a discarded value, and
        // so does a file that could not be opened, as it reads as empty.
        auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            Log::error("{} is not JSON; its texts are not gathered", file.string());
            continue;
        }
        // The relative path keeps its .json ending, by which the tool's main recognises scene
        // texts.
        addJsonTexts(json, fs::relative(file, scenesDir).string(), out);
    }
}

// Encodes one code point in one to four bytes, the lead byte taking the top bits and each later
// byte six more. U+25CC becomes E2 97 8C: 0x25CC >> 12 is 2, the middle six bits are 0x17 and the
// low six 0x0C. It does not check the range, so c must be a valid code point.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::vector<ShippedText> ShippedTexts::gather(const fs::path& scenesDir) {
    std::vector<ShippedText> out;
    addTableTexts(out);
    addLanguageNames(out);
    addGateTexts(out);
    addRuntimeAscii(out);
    addShaperCharacters(out);
    addSceneTexts(scenesDir, out);
    return out;
}

std::string ShippedTexts::characters(const std::vector<ShippedText>& texts) {
    // The set drops duplicates and sorts by code point, so the order of the texts does not affect
    // the result: "baab" gives "ab".
    std::set<char32_t> all;
    for (auto& t : texts)
        for (char32_t c : decodeUtf8(t.text))
            all.insert(c);
    std::string out;
    for (char32_t c : all)
        appendUtf8(out, c);
    return out;
}

} // namespace wm
