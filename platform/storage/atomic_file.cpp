/*
 * Replaces a file through a temporary sibling and clears out siblings that dead processes left.
 * replace() writes and flushes the sibling, renames it over the target and then flushes the
 * folder; a failed write or rename unlinks the sibling. The writer's pid in the name lets
 * removeStaleTemps() tell abandoned files from those in progress.
 */
#include "platform/storage/atomic_file.h"

#include "platform/core/log.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace wm {
namespace {

// Reads errno, so it must be called straight after the failing call, before a close or unlink can
// change it.
std::string lastError(std::string_view what, const std::filesystem::path& p) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(errno));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One write may take fewer bytes than asked; the loop carries on with the rest, and an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

bool writeAndSync(const std::filesystem::path& temp, std::string_view bytes, std::string& error) {
    // Truncation discards leftovers under the same name. A newly created file is readable and
    // writable by its owner alone, and the rename carries that mode over to the real file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = lastError("cannot create", temp);
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) error = lastError("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = lastError("cannot flush", temp);
    }
    // Runs after a failure too, so the descriptor is not leaked, but reports its own error only
    // when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = lastError("cannot close", temp);
    }
    return ok;
}

// The rename is only durable once the folder's entry is on the disk too.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::warning("{}", lastError("cannot open folder to flush", folder));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) // some file systems cannot flush folders
        Log::warning("{}", lastError("cannot flush folder", folder));
    ::close(fd);
}

// The pid of a temporary file's writer, or nothing when the name is not one of ours.
std::optional<pid_t> writerOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    auto digits = std::string_view(name).substr(prefix.size());
    long pid = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // For "prefs.json", the name "prefs.json.tmp.412" yields 412, while endings "412x" and "-3"
    // yield nothing. Zero and negative numbers must not get through, because kill() takes them as
    // process groups.
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid_t(pid);
}

bool processRuns(pid_t pid) {
    // Signal 0 sends nothing and only checks that the process exists; EPERM means it does, under
    // another user. Since this process's own pid counts as not running, cleaning up must not
    // overlap a replace() of the same file.
    return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

int AtomicFile::removeStaleTemps(const std::filesystem::path& file) {
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string prefix = file.filename().string() + ".tmp.";
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        auto pid = writerOf(it->path().filename().string(), prefix);
        if (!pid || processRuns(*pid)) continue;
        // Kept apart from `ec`, so one file that cannot be removed does not end the scan.
        std::error_code removeError;
        removed += std::filesystem::remove(it->path(), removeError) ? 1 : 0;
    }
    return removed;
}

std::filesystem::path AtomicFile::tempPathFor(const std::filesystem::path& file) {
    // One per process: two copies of the game saving at once must not rename each other's
    // half-written file.
    auto temp = file;
    temp += ".tmp." + std::to_string(::getpid());
    return temp;
}

bool AtomicFile::replace(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
        return false;
    }
    auto temp = tempPathFor(file);
    if (!writeAndSync(temp, bytes, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = lastError("cannot rename over", file);
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is already in place, so a failed folder flush is only logged and the call
    // still succeeds.
    syncFolder(folder);
    return true;
}

} // namespace wm
