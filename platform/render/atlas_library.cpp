/*
 * Keeps a table of atlas descriptions by name and the atlases loaded from them, and resolves
 * sprite references against both. A scene's load goes through begin, which starts one worker per
 * atlas, and finish, which collects the results and stores them; a reference to an atlas not
 * loaded yet is served by loading it on the spot. The maps and sets have no lock, so workers never
 * touch them: they get copies and report through their future and the shared Done and Page. A name
 * that failed is remembered, so lookups do not try it again until it is stored or the library is
 * cleared.
 */
#include "platform/render/atlas_library.h"

#include "platform/core/log.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>

namespace wm {

namespace {
// Atomic because workers read it while another thread may set it; null means there is no hook.
// Callers copy it once, so the pointer they test is the one they call.
std::atomic<AtlasLibrary::PageDecoded> g_pageDecoded{nullptr};

// The page size a description gives (zero when it gives none), for the memory its upload takes.
std::pair<int, int> pageSize(const std::filesystem::path& manifest) {
    auto text = Resources::readText(manifest);
    if (!text) return {0, 0};
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // A failed parse gives a discarded value, which is not an object, so this test covers broken
    // JSON as well.
    if (!j.is_object() || !j.contains("width") || !j.contains("height") ||
        !j["width"].is_number_integer() || !j["height"].is_number_integer())
        return {0, 0};
    return {j["width"].get<int>(), j["height"].get<int>()};
}

// The steady clock does not jump when the system time is changed; only differences between two
// readings mean anything.
double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

AtlasLibrary& AtlasLibrary::instance() {
    static AtlasLibrary library;
    return library;
}

void AtlasLibrary::index(const std::filesystem::path& dir) {
    if (!indexFolder(dir))
        Log::warning("no atlas folder {}: every sprite shows a placeholder", dir.string());
}

bool AtlasLibrary::indexFolder(const std::filesystem::path& dir) {
    // Set before the folder is checked, so a missing folder is not looked for on every lookup, and
    // an explicit index call keeps ensureIndexed from adding the default folder.
    indexed_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    // The key is the file name without its extension, so hero.json is known as "hero". If the
    // folder cannot be opened, the error code makes the loop run zero times.
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") manifests_[e.path().stem().string()] = e.path();
    return true;
}

// Silent: a run without atlases hears about each sprite it misses.
void AtlasLibrary::ensureIndexed() {
    if (!indexed_) indexFolder(Resources::root() / "atlases");
}

AtlasLibrary::LoadStats AtlasLibrary::loadAll(const std::filesystem::path& dir) {
    index(dir);
    std::set<std::string> names;
    for (auto& [name, path] : manifests_)
        if (path.parent_path() == dir) names.insert(name);
    // beginMore skips atlases that are loaded, so without this erase the old ones would stay.
    for (auto& name : names)
        atlases_.erase(name); // loaded again from this folder
    auto pending = begin(names);
    LoadStats stats;
    double start = pending.startMs_;
    for (auto& t : finish(pending)) {
        ++stats.atlases;
        if (auto* a = atlas(t->name())) stats.sprites += int(a->spriteCount());
    }
    pinned_.insert(names.begin(), names.end());
    stats.milliseconds = nowMs() - start;
    return stats;
}

// A worker's job: the page's size for the memory its upload takes, then the atlas.
Atlas::Loaded AtlasLibrary::decode(std::filesystem::path manifest, std::size_t index,
                                   std::shared_ptr<Pending::Done> done,
                                   std::shared_ptr<Pending::Page> page) {
    // Told on every way out, a throw too (the result rethrows it).
    struct Ended {
        Pending::Done& done;
        std::size_t index;
        ~Ended() {
            {
                std::lock_guard lock(done.mutex);
                done.order.push_back(index);
            }
            done.ended.notify_one();
        }
    } ended{*done, index};
    // The description is read here on its own, ahead of the full read, so the size is published
    // while the page is still being decoded.
    auto [width, height] = pageSize(manifest);
    // Height goes first because prepareRunning reads width first: once it sees a width, the height
    // is there too.
    page->height.store(height);
    page->width.store(width);
    auto loaded = Atlas::read(manifest);
    Image::endWorkerThread();
    auto hook = g_pageDecoded.load();
    // The exchange lets just one side call the hook. The worker gets here unclaimed when finish
    // had not started waiting, or had looked before the size was known.
    if (hook && loaded.atlas && !page->prepared.exchange(true))
        hook(loaded.atlas->texture()->width(), loaded.atlas->texture()->height());
    return loaded;
}

AtlasLibrary::Pending AtlasLibrary::begin(const std::set<std::string>& names) {
    Pending pending;
    beginMore(pending, names);
    return pending;
}

// Unknown names are passed over without a warning. Names marked as failed are not excluded, so a
// new scene load tries them again.
void AtlasLibrary::beginMore(Pending& pending, const std::set<std::string>& names) {
    ensureIndexed();
    if (pending.jobs_.empty()) pending.startMs_ = nowMs();
    // Decoding the pages is most of a scene's load; they are independent files.
    for (auto& name : names) {
        auto it = manifests_.find(name);
        if (it == manifests_.end() || atlases_.count(name)) continue;
        auto begun = [&name](const Pending::Job& job) { return job.name == name; };
        if (std::any_of(pending.jobs_.begin(), pending.jobs_.end(), begun)) continue;
        auto manifest = it->second;
        // The job's position in jobs_, which the worker reports when it ends; jobs may therefore
        // only be appended while workers run.
        std::size_t index = pending.jobs_.size();
        auto page = std::make_shared<Pending::Page>();
        // The async policy is required: a deferred job would not run until its result was asked
        // for, and nextEnded would wait forever for its index. Futures from std::async also block
        // when destroyed, so dropping a Pending waits for its workers.
        pending.jobs_.push_back(
            {name,
             std::async(std::launch::async, decode, manifest, index, pending.done_, page),
             page,
             {}});
    }
}

void AtlasLibrary::prepareRunning(Pending& pending) {
    auto hook = g_pageDecoded.load();
    if (!hook) return;
    for (auto& job : pending.jobs_) {
        int w = job.page->width.load(), h = job.page->height.load();
        // The order of the tests matters: a page whose size is not known yet must stay unclaimed,
        // so that its own worker can call the hook later.
        if (w <= 0 || h <= 0 || job.page->prepared.exchange(true)) continue;
        job.preparing = std::async(std::launch::async, hook, w, h);
    }
}

std::size_t AtlasLibrary::nextEnded(Pending& pending, std::size_t taken) {
    std::unique_lock lock(pending.done_->mutex);
    // The list keeps past entries and is read by position, so a job that ended before this wait is
    // not missed. If jobs 0, 1 and 2 end as 2, 0, 1, then taken 0 answers 2 and taken 1 answers 0.
    pending.done_->ended.wait(lock, [&] { return pending.done_->order.size() > taken; });
    return pending.done_->order[taken];
}

std::vector<std::shared_ptr<Texture>> AtlasLibrary::finish(Pending& pending, const Added& each) {
    std::vector<std::shared_ptr<Texture>> added;
    if (pending.jobs_.empty()) return added;
    prepareRunning(pending);
    std::vector<Atlas::Loaded> results(pending.jobs_.size());
    for (std::size_t taken = 0; taken < pending.jobs_.size(); ++taken) {
        std::size_t i = nextEnded(pending, taken);
        // The index is reported just before the worker returns, so this may still wait briefly. It
        // also rethrows what the worker threw.
        results[i] = pending.jobs_[i].result.get();
        // Waits for the hook to finish, so the memory is ready before the callback gets the
        // texture.
        if (pending.jobs_[i].preparing.valid()) pending.jobs_[i].preparing.get();
        // At this point the atlas is not stored yet, so the callback cannot count on finding it in
        // the library.
        if (results[i].atlas && each) each(results[i].atlas->texture());
    }
    int sprites = 0;
    // Warnings are logged here, in name order, because log listeners expect the main thread.
    for (std::size_t i = 0; i < results.size(); ++i) {
        auto& loaded = results[i];
        for (auto& w : loaded.warnings)
            Log::warning("{}", w);
        if (!loaded.atlas) {
            failedManifests_.insert(pending.jobs_[i].name);
            continue;
        }
        sprites += int(loaded.atlas->spriteCount());
        added.push_back(loaded.atlas->texture());
        store(std::move(loaded.atlas));
    }
    Log::info("loaded {} atlases with {} sprites in {:.1f} ms", added.size(), sprites,
              nowMs() - pending.startMs_);
    pending.jobs_.clear();
    return added;
}

// Atlases that are freed stay in the index, so a later reference can load them again.
void AtlasLibrary::keepOnly(const std::set<std::string>& names) {
    std::vector<std::string> freed;
    for (auto it = atlases_.begin(); it != atlases_.end();) {
        if (names.count(it->first) || pinned_.count(it->first)) {
            ++it;
            continue;
        }
        freed.push_back(it->first);
        it = atlases_.erase(it);
    }
    if (!freed.empty()) Log::info("freed atlases {}", fmt::join(freed, ", "));
}

void AtlasLibrary::add(std::shared_ptr<Atlas> atlas) {
    if (!atlas) return;
    // The name is read before the pointer is moved into store.
    pinned_.insert(atlas->name());
    store(std::move(atlas));
}

void AtlasLibrary::setPageDecoded(PageDecoded hook) {
    g_pageDecoded.store(hook);
}

void AtlasLibrary::store(std::shared_ptr<Atlas> atlas) {
    failedManifests_.erase(atlas->name());
    // std::move is only a cast here, so the name is still readable for the key; the pointer is
    // taken by the assignment itself.
    atlases_[atlas->name()] = std::move(atlas);
}

void AtlasLibrary::clear() {
    manifests_.clear();
    atlases_.clear();
    failedManifests_.clear();
    pinned_.clear();
    warned_.clear();
    lateWarned_.clear();
    // The next lookup indexes the default folder again.
    indexed_ = false;
}

bool AtlasLibrary::isKnown(const std::string& name) {
    ensureIndexed();
    return manifests_.count(name) > 0 || atlases_.count(name) > 0;
}

std::vector<std::string> AtlasLibrary::loadedNames() const {
    std::vector<std::string> out;
    for (auto& [name, atlas] : atlases_)
        out.push_back(name);
    return out;
}

Atlas* AtlasLibrary::loaded(const std::string& name, const std::string& reference) {
    if (auto it = atlases_.find(name); it != atlases_.end()) return it->second.get();
    auto manifest = manifests_.find(name);
    // Stops a broken atlas from being read from disk and warned about on every lookup.
    if (manifest == manifests_.end() || failedManifests_.count(name)) return nullptr;
    // insert reports true just the first time, so an atlas that is freed and needed again gives an
    // info line instead of a second warning.
    if (lateWarned_.insert(name).second)
        Log::warning("atlas '{}' was not loaded with the scene; loading it now for '{}'", name,
                     reference);
    else
        Log::info("atlas '{}' loaded again for '{}'", name, reference);
    auto atlas = Atlas::load(manifest->second);
    if (!atlas) {
        failedManifests_.insert(name);
        return nullptr;
    }
    // The library keeps ownership; the pointer holds only until the atlas is freed, replaced or
    // cleared.
    Atlas* raw = atlas.get();
    store(std::move(atlas));
    return raw;
}

// A bare name in an atlas not loaded yet: only the small descriptions are read.
std::optional<std::string> AtlasLibrary::atlasHolding(const std::string& spriteName) {
    for (auto& [name, path] : manifests_) {
        // Loaded atlases were already searched by find, and failed ones could not be loaded
        // anyway.
        if (atlases_.count(name) || failedManifests_.count(name)) continue;
        auto text = Resources::readText(path);
        if (!text) continue;
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("sprites") && j["sprites"].is_object() &&
            j["sprites"].contains(spriteName))
            return name;
    }
    return std::nullopt;
}

std::optional<Sprite> AtlasLibrary::find(const std::string& reference) {
    ensureIndexed();
    // The first slash splits the reference: "ui/a/b" asks atlas "ui" for the sprite "a/b".
    auto slash = reference.find('/');
    if (slash != std::string::npos) {
        auto* atlas = loaded(reference.substr(0, slash), reference);
        if (!atlas) return std::nullopt;
        return atlas->sprite(reference.substr(slash + 1));
    }
    for (auto& [name, atlas] : atlases_)
        if (auto s = atlas->sprite(reference)) return s;
    if (auto name = atlasHolding(reference))
        if (auto* atlas = loaded(*name, reference)) return atlas->sprite(reference);
    return std::nullopt;
}

std::string AtlasLibrary::whyMissing(const std::string& reference) const {
    auto slash = reference.find('/');
    if (slash == std::string::npos) return "no atlas has a sprite of that name";
    std::string atlasName = reference.substr(0, slash);
    // Tested first, because a failed atlas is also absent from atlases_ and would otherwise be
    // reported as nonexistent. This relies on find having run before and recorded the failure.
    if (failedManifests_.count(atlasName)) return "atlas '" + atlasName + "' did not load";
    if (!atlases_.count(atlasName)) return "there is no atlas '" + atlasName + "'";
    return "atlas '" + atlasName + "' has no such sprite";
}

Sprite AtlasLibrary::sprite(const std::string& reference) {
    if (auto s = find(reference)) return *s;
    // Only the warning is limited to once; the search itself runs again on each call, and for a
    // bare name that means reading the descriptions not loaded yet.
    if (warned_.insert(reference).second)
        Log::warning("sprite '{}' not found ({}); drawing a placeholder", reference,
                     whyMissing(reference));
    Sprite s = placeholder();
    // The copy carries the requested name, so the placeholder still tells which reference was
    // missing.
    s.name = reference;
    return s;
}

const Atlas* AtlasLibrary::atlas(const std::string& name) {
    ensureIndexed();
    return loaded(name, name);
}

std::vector<std::shared_ptr<Texture>> AtlasLibrary::textures() const {
    std::vector<std::shared_ptr<Texture>> out;
    for (auto& [name, atlas] : atlases_)
        out.push_back(atlas->texture());
    return out;
}

const Sprite& AtlasLibrary::placeholder() {
    // Built on the first call and kept for the whole run, so clear does not affect it; 64 pixels
    // at 64 per unit make one unit.
    static const Sprite s = Sprite::wholeTexture(
        Texture::create(Image::checker(64, 64, 16, {255, 0, 255, 255}, {255, 255, 255, 255}),
                        "placeholder"),
        64);
    return s;
}

const Sprite& AtlasLibrary::white() {
    static const Sprite s =
        Sprite::wholeTexture(Texture::create(Image(4, 4, {255, 255, 255, 255}), "white"), 4);
    return s;
}

} // namespace wm
