#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sound_synth {

// The voice-line table: tab-separated, a header "base" + one column per language, then one row
// per line. Lines starting with # and blank lines are skipped. Every cell must be filled: a
// missing translation is an error, not a silent gap in the game.
class VoiceTable {
public:
    struct Row {
        std::string base;
        std::vector<std::string> texts; // in the order of languages()
        int lineNumber = 0;
    };

    // Throws SynthError "<file>:<line>: <what>".
    static VoiceTable load(const std::filesystem::path& path);
    static VoiceTable parse(const std::string& content, const std::string& fileName);

    const std::vector<std::string>& languages() const { return languages_; }
    const std::vector<Row>& rows() const { return rows_; }
    std::optional<std::size_t> languageIndex(const std::string& language) const;

private:
    void readHeader(const std::vector<std::string>& cells, const std::string& where);
    void readRow(const std::vector<std::string>& cells, const std::string& where, int lineNumber);

    std::vector<std::string> languages_;
    std::vector<Row> rows_;
};

} // namespace sound_synth
