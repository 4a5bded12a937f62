#pragma once
// The bundled fonts (<resources>/fonts/<Name>-Subset.ttf: cut to the game's characters, see
// cmake/fonts.cmake), opened once per pixel size. A font that is missing or broken is reported
// once and replaced by the default font; when even that is missing, texts draw nothing.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace wm {

class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr const char* kFileSuffix = "-Subset.ttf"; // after the name

    explicit FontLibrary(std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Closes every font and forgets what was reported; later texts open fonts from `folder`.
    void setFolder(std::filesystem::path folder);

    // Null only when neither the font nor the default font opens.
    TTF_Font* get(const std::string& name, int pixelSize);
    // True when the font (or what stands in for it) has a glyph for every visible character.
    bool covers(const std::string& name, int pixelSize, std::u32string_view text);

private:
    void closeAll();
    TTF_Font* open(const std::string& name, int pixelSize);
    void reportMissing(const std::string& name, const std::string& why);

    std::filesystem::path folder_;
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> missing_; // names already reported
};

} // namespace wm
