#pragma once
// Replacing a file so that a crash at any moment leaves either its old content or the new one,
// never a mix: write a temporary file beside it, flush it to the disk, rename it over the old
// one, then flush the folder so the rename itself survives a power cut.

#include <filesystem>
#include <string>
#include <string_view>

namespace wm {

class AtomicFile {
public:
    // False, with the reason in `error`, when the old file could not be replaced; it is then
    // left as it was.
    static bool replace(const std::filesystem::path& file, std::string_view bytes,
                        std::string& error);
    // The temporary file this process writes first; a crash can leave it behind.
    static std::filesystem::path tempPathFor(const std::filesystem::path& file);
    // Removes the temporary files of `file` ("<file>.tmp.<pid>") whose process is gone, this
    // process's own included (it has not saved yet when it calls this at start-up). Files of
    // copies still running are theirs to finish. Returns how many were removed.
    static int removeStaleTemps(const std::filesystem::path& file);
};

} // namespace wm
