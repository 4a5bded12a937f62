#pragma once
// The game's texture atlases, found in <resources>/atlases/*.json, and the lookup of sprite
// references from scene data: "atlas/name", or a bare "name" (sprite names are unique across
// atlases). A reference that finds nothing logs one warning naming it and answers a magenta and
// white checker, so the mistake shows on screen and the game goes on.
//
// Nothing is decoded up front: a scene's load decodes the atlases its data names (begin() on
// worker threads, finish() on the main thread) and leaving it frees those the next scene does
// not name (keepOnly). A sprite of an atlas that is not loaded still answers: the atlas is loaded
// there and then, with one warning per atlas and run, since the scene's data should have named it.
//
// Process-wide like the template library: the pixels are the same for every run, and tests
// that make a Runtime per case must not decode the atlases again each time.

#include "platform/render/atlas.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wm {

class AtlasLibrary {
public:
    struct LoadStats {
        int atlases = 0;
        int sprites = 0;
        double milliseconds = 0;
    };

    // Atlases being decoded on worker threads.
    class Pending {
    public:
        bool empty() const { return jobs_.empty(); }

    private:
        friend class AtlasLibrary;
        // A page's size as soon as its worker read the description, and whether the memory of
        // its upload was asked to be made ready (once, by whichever thread comes first).
        struct Page {
            std::atomic<int> width{0}, height{0};
            std::atomic<bool> prepared{false};
        };
        struct Job {
            std::string name;
            std::future<Atlas::Loaded> result;
            std::shared_ptr<Page> page;
            std::future<void> preparing; // main thread only
        };
        // The jobs' indices as they end, so each is taken in as soon as it is ready.
        struct Done {
            std::mutex mutex;
            std::condition_variable ended;
            std::vector<std::size_t> order;
        };
        std::vector<Job> jobs_;
        std::shared_ptr<Done> done_ = std::make_shared<Done>();
        double startMs_ = 0;
    };

    static AtlasLibrary& instance();

    // Adds every <name>.json in `dir` to the atlases that can be loaded, replacing those of the
    // same name; decodes nothing.
    void index(const std::filesystem::path& dir);
    // Indexes `dir` and loads all of its atlases for good (tools, tests, benches: keepOnly
    // leaves them, and those given to add(), alone), logging what it loaded and how long it took.
    LoadStats loadAll(const std::filesystem::path& dir);
    // Starts decoding the named atlases that are known and not loaded yet.
    Pending begin(const std::set<std::string>& names);
    // The same, adding to `pending` (an atlas it holds already is not begun again).
    void beginMore(Pending& pending, const std::set<std::string>& names);
    // Waits for them and adds them (main thread: log lines); the textures it added, in name
    // order. `each` sees every texture as soon as its atlas is decoded, whatever the order, so
    // its upload overlaps the decodes still running and its pixels go early.
    using Added = std::function<void(const std::shared_ptr<Texture>&)>;
    std::vector<std::shared_ptr<Texture>> finish(Pending& pending, const Added& each = {});
    // Forgets every atlas a scene loaded that is not named; sprites still held keep their own
    // texture alive.
    void keepOnly(const std::set<std::string>& names);

    void add(std::shared_ptr<Atlas> atlas);

    // Makes ready the memory a page of this size will take once uploaded; any thread. Runs beside
    // the decodes still going when the main thread starts waiting for them, or on the worker
    // that decoded a page, before the main thread takes it in.
    using PageDecoded = void (*)(int width, int height);
    static void setPageDecoded(PageDecoded hook);
    // Forgets every atlas, the index and every warning given (tests).
    void clear();

    bool isKnown(const std::string& name);
    bool isLoaded(const std::string& name) const { return atlases_.count(name) > 0; }
    std::vector<std::string> loadedNames() const;

    // The sprite, or the placeholder after one warning per reference.
    Sprite sprite(const std::string& reference);
    // The sprite, or nothing; warns only when it had to load the sprite's atlas late.
    std::optional<Sprite> find(const std::string& reference);

    const Atlas* atlas(const std::string& name);
    std::vector<std::shared_ptr<Texture>> textures() const;

    // A 1x1 world unit checker, and a plain white square for untextured geometry.
    static const Sprite& placeholder();
    static const Sprite& white();

private:
    AtlasLibrary() = default;
    // Indexes the game's atlas folder the first time an atlas is asked for.
    void ensureIndexed();
    // The index of the job that ended `taken`-th, waiting for it.
    static std::size_t nextEnded(Pending& pending, std::size_t taken);
    static Atlas::Loaded decode(std::filesystem::path manifest, std::size_t index,
                                std::shared_ptr<Pending::Done> done,
                                std::shared_ptr<Pending::Page> page);
    // Starts making ready, beside their decodes, the upload memory of the pages still decoding.
    static void prepareRunning(Pending& pending);
    bool indexFolder(const std::filesystem::path& dir); // false: no such folder
    // The loaded atlas, or one loaded now (one warning per atlas); null when it cannot be.
    Atlas* loaded(const std::string& name, const std::string& reference);
    std::optional<std::string> atlasHolding(const std::string& spriteName);
    std::string whyMissing(const std::string& reference) const;
    void store(std::shared_ptr<Atlas> atlas);

    std::map<std::string, std::filesystem::path> manifests_;
    std::map<std::string, std::shared_ptr<Atlas>> atlases_;
    std::set<std::string> failedManifests_; // atlas names whose description did not load
    std::set<std::string> pinned_;          // loaded by loadAll or add: never freed by keepOnly
    std::set<std::string> warned_;
    std::set<std::string> lateWarned_;
    bool indexed_ = false;
};

} // namespace wm
