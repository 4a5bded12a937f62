/*
 * Reads pivot and scale from the root svg tag by scanning text instead of parsing XML.
 * rootAttribute cuts out the tag with rootTag and looks for a whole attribute name in it. parse
 * hands each value found to readPivot or readScale, which either stores it or adds a warning and
 * leaves the field unset. An absent attribute is not an error and gives no warning.
 */
#include "svg_metadata.h"

#include <cctype>
#include <sstream>

namespace {

// The text of the root start tag, without "<svg" and the closing '>'.
std::string_view rootTag(std::string_view text) {
    std::size_t pos = 0;
    while ((pos = text.find("<svg", pos)) != std::string_view::npos) {
        const std::size_t after = pos + 4;
        // Requiring whitespace after the name keeps "<svgfoo" from being taken for the root.
        if (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) break;
        pos = after;
    }
    if (pos == std::string_view::npos) return {};
    // Holds the quote character that opened the current value, or 0 outside one. A '>' or the
    // other kind of quote inside a value is then plain text.
    char quote = 0;
    for (std::size_t i = pos + 4; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(pos + 4, i - pos - 4);
        }
    }
    return {};
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

} // namespace

std::optional<std::string> SvgMetadata::rootAttribute(std::string_view svgText,
                                                      std::string_view name) {
    const std::string_view tag = rootTag(svgText);
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const bool startsName = pos == 0 || !isNameChar(tag[pos - 1]);
        std::size_t i = pos + name.size();
        // Moves on before the checks, so each continue below resumes the search after this match.
        pos = i;
        // In data-pivot-x the match for data-pivot is followed by '-', a name character, so it is
        // skipped.
        if (!startsName || (i < tag.size() && isNameChar(tag[i]))) continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it.
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(i + 1, end - i - 1));
    }
    return std::nullopt;
}

SvgMetadata SvgMetadata::parse(std::string_view svgText) {
    SvgMetadata meta;
    if (auto pivot = rootAttribute(svgText, "data-pivot")) meta.readPivot(*pivot);
    if (auto scale = rootAttribute(svgText, "data-scale")) meta.readScale(*scale);
    return meta;
}

void SvgMetadata::readPivot(const std::string& value) {
    std::istringstream in(value);
    double x = 0, y = 0;
    std::string rest;
    // The last read has to fail: a third token, as in "0.5 0.5 0.5", makes the value malformed.
    if (!(in >> x >> y) || (in >> rest)) {
        warnings_.push_back("data-pivot=\"" + value +
                            "\" is not two numbers; using the default pivot");
        return;
    }
    // The bounds are inclusive, so "0 1", the top-left corner, is accepted.
    if (x < 0 || x > 1 || y < 0 || y > 1) {
        warnings_.push_back("data-pivot=\"" + value +
                            "\" is outside 0..1; using the default pivot");
        return;
    }
    pivot_ = std::array<double, 2>{x, y};
}

void SvgMetadata::readScale(const std::string& value) {
    std::istringstream in(value);
    double s = 0;
    std::string rest;
    // For "2x" the number reads as 2 and the leftover "x" refuses it. Writing the range as a
    // negated test would turn away NaN as well.
    if (!(in >> s) || (in >> rest) || !(s > 0.0 && s <= 8.0)) {
        warnings_.push_back("data-scale=\"" + value +
                            "\" is not a number in (0, 8]; using the atlas scale");
        return;
    }
    scale_ = s;
}
