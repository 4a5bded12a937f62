#pragma once
// Scene data as the package ships it: the same JSON without the whitespace between its tokens.
// Every error the game reports in scene data names the file and the object path or JSON
// pointer, never a line, so the layout is only for people editing the sources; text that is
// not JSON is refused here, with the line and column, rather than shipped.

#include <string>
#include <string_view>

namespace wm {

class JsonMinifier {
public:
    struct Result {
        std::string text;  // the packed JSON; empty on an error
        std::string error; // the parser's message with line and column; empty when it is JSON
    };
    static Result minify(std::string_view json);

private:
    // Drops spaces, tabs and line breaks outside strings; everything else stays byte for byte
    // (keys named twice, number spellings, escapes), so the loader sees what the source says.
    static std::string stripLayout(std::string_view json);
};

} // namespace wm
