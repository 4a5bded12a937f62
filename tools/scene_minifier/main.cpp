// scene_minifier <scenes-dir> <out-dir>: writes every .json file under the folder without its
// layout whitespace, and copies any other file as it is. Build-time only.

#include "json_minifier.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// An empty file sets the fail bit on `buffer`, not on `in`, so it counts as read; minify() then
// refuses the empty text as not JSON.
bool readFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return bool(in);
}

bool packFile(const fs::path& source, const fs::path& target) {
    // Neither copy_file nor ofstream creates missing folders, so this comes before both. The
    // extension test below is case-sensitive: "a.JSON" is copied unpacked.
    fs::create_directories(target.parent_path());
    if (source.extension() != ".json") {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        return true;
    }
    std::string text;
    if (!readFile(source, text)) {
        std::cerr << "scene_minifier: error: " << source.string() << ": cannot read it\n";
        return false;
    }
    auto packed = wm::JsonMinifier::minify(text);
    if (!packed.error.empty()) {
        std::cerr << "scene_minifier: error: " << source.string() << ": " << packed.error << '\n';
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << packed.text;
    if (!out) {
        std::cerr << "scene_minifier: error: cannot write " << target.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: scene_minifier <scenes-dir> <out-dir>\n";
        return 2;
    }
    const fs::path from = argv[1];
    const fs::path to = argv[2];
    std::error_code ec;
    bool ok = true;
    // The error_code overloads report a missing or unreadable folder through `ec` instead of
    // throwing; the check after the loop tells that apart from a normal end.
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // packFile stands left of && so that it still runs once `ok` is false: one run reports
        // every refused scene. With <scenes-dir> "s", "s/a/b.json" lands in "<out-dir>/a/b.json".
        if (it->is_regular_file())
            ok = packFile(it->path(), to / fs::relative(it->path(), from)) && ok;
    }
    if (ec) {
        std::cerr << "scene_minifier: error: " << from.string() << ": " << ec.message() << '\n';
        return 1;
    }
    return ok ? 0 : 1;
}
