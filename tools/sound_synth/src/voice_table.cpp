/*
 * Reads the tab-separated voice-line table and checks it fully before returning it. load() reads
 * the file and parse() walks its lines: the first one that is not skipped goes to readHeader(),
 * the rest to readRow(). An empty languages_ marks that the header is still to come, and the
 * header fixes how many cells each row must have. Any fault throws, so a caller gets a complete
 * table or none.
 */
#include "voice_table.h"

#include "synth_error.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace sound_synth {
namespace {

// Keeps empty cells, so the count shows missing columns: two tabs in a row give an empty cell
// between them, and a trailing tab gives an empty last cell.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    while (true) {
        const auto tab = line.find('\t', from);
        cells.push_back(
            line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return cells;
        from = tab + 1;
    }
}

// Base and language names become parts of output file names, so only lower-case ASCII letters,
// digits and underscores pass.
bool isName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// True for empty text as well; a tab is not blank.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Broken UTF-8 would be spoken as noise, so refuse it.
bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length: 0xC3 starts with 110, so two bytes. A
        // continuation byte in lead position gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        // Checked before the loop below, which would otherwise read past the end of a cut-off
        // sequence.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            // Continuation bytes start with the bits 10.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

} // namespace

VoiceTable VoiceTable::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SynthError(path.string() + ": cannot open the voice-line table");
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parse(content.str(), path.string());
}

VoiceTable VoiceTable::parse(const std::string& content, const std::string& fileName) {
    VoiceTable table;
    std::istringstream in(content);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before any line is skipped, so messages match the numbers an editor shows.
        ++lineNumber;
        // The file is opened in binary, so Windows line endings leave a carriage return that would
        // end up in the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || isBlank(line)) continue;
        const std::string where = fileName + ":" + std::to_string(lineNumber);
        if (!isValidUtf8(line)) throw SynthError(where + ": not valid UTF-8");
        // readHeader() accepts no header without a language, so this is true only until the header
        // has been read.
        if (table.languages_.empty()) {
            table.readHeader(splitTabs(line), where);
        } else {
            table.readRow(splitTabs(line), where, lineNumber);
        }
    }
    if (table.languages_.empty()) {
        throw SynthError(fileName + ": no header line (base<TAB>english<TAB>...)");
    }
    return table;
}

void VoiceTable::readHeader(const std::vector<std::string>& cells, const std::string& where) {
    // At least one language is required; parse() relies on this to know the header is done.
    if (cells.size() < 2 || cells[0] != "base") {
        throw SynthError(
            where + ": the header must be 'base' followed by the language names, tab-separated");
    }
    std::set<std::string> seen;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        if (!isName(cells[i])) throw SynthError(where + ": bad language name '" + cells[i] + "'");
        // insert() reports false for a name already in the set.
        if (!seen.insert(cells[i]).second)
            throw SynthError(where + ": language '" + cells[i] + "' twice");
        languages_.push_back(cells[i]);
    }
}

void VoiceTable::readRow(const std::vector<std::string>& cells, const std::string& where,
                         int lineNumber) {
    // One cell for the base name plus one per language. This check also keeps the index into
    // languages_ below in range.
    if (cells.size() != languages_.size() + 1) {
        throw SynthError(where + ": " + std::to_string(cells.size()) + " columns, the header has " +
                         std::to_string(languages_.size() + 1) +
                         " (columns are separated by tabs)");
    }
    if (!isName(cells[0])) {
        throw SynthError(where + ": base name '" + cells[0] +
                         "' must be lower-case letters, digits and _");
    }
    // Two rows with one base name would write the same output file.
    const bool duplicate = std::any_of(rows_.begin(), rows_.end(),
                                       [&](const Row& row) { return row.base == cells[0]; });
    if (duplicate) throw SynthError(where + ": base name '" + cells[0] + "' twice");
    Row row{cells[0], {}, lineNumber};
    for (std::size_t i = 1; i < cells.size(); ++i) {
        if (isBlank(cells[i])) {
            // Cell i belongs to language i - 1, because cell 0 is the base name.
            throw SynthError(where + ": '" + cells[0] + "' has no " + languages_[i - 1] + " text");
        }
        row.texts.push_back(cells[i]);
    }
    rows_.push_back(std::move(row));
}

// The result also indexes Row::texts: with the header base, english, german, "german" gives 1. An
// unknown language gives nullopt, which the caller must check.
std::optional<std::size_t> VoiceTable::languageIndex(const std::string& language) const {
    const auto found = std::find(languages_.begin(), languages_.end(), language);
    if (found == languages_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - languages_.begin());
}

} // namespace sound_synth
