/*
 * Carries each scene load from request to running scene. A request enters queue(), which starts
 * its preparation at once, and update() later takes the front one through stage(), which builds
 * the objects detached, and activate(), which swaps them into the world. The AsyncOperation holds
 * all state between those steps and is shared with the caller. Loads are handled strictly in
 * order, so one waiting for permission holds back those behind it.
 */
#include "platform/scene/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/objects/world.h"
#include "platform/scene/scene_loader.h"

namespace wm {

namespace {
// The name becomes part of a file path, so '/' and '.' are refused: "Level-2" passes, "../x" does
// not.
bool validSceneName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    // The cast matters: std::isalnum is undefined for negative char values.
    for (char c : n)
        if (!std::isalnum((unsigned char)c) && c != '_' && c != '-') return false;
    return true;
}
} // namespace

namespace {
// Built on first use, so setPreparer() works even from another file's static initialisers.
SceneManager::Preparer& preparer() {
    static SceneManager::Preparer p;
    return p;
}
} // namespace

void SceneManager::setPreparer(Preparer p) {
    preparer() = std::move(p);
}

std::shared_ptr<AsyncOperation> SceneManager::queue(const std::string& name,
                                                    std::optional<std::string> text,
                                                    std::unique_ptr<ScenePreparation> prepared) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->text_ = std::move(text);
    queue_.push_back(op);
    prepare(*op, std::move(prepared));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    return queue(name, std::nullopt);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneFromText(const std::string& name,
                                                                std::string text) {
    return queue(name, std::move(text));
}

// A scene that cannot be read is reported when it is staged, as before.
void SceneManager::prepare(AsyncOperation& op, std::unique_ptr<ScenePreparation> prepared) {
    if (!preparer() && !prepared) return;
    // The text is kept in read_, so stage() builds from the same data the preparation saw, even if
    // the file changes in between.
    if (!op.text_ && validSceneName(op.scene_))
        op.read_ = Resources::readText(Resources::scenesDir() / (op.scene_ + ".json"));
    const auto& text = op.text_ ? op.text_ : op.read_;
    if (prepared)
        op.preparation_ = std::move(prepared);
    else if (text)
        op.preparation_ = preparer()(*text);
}

bool SceneManager::loadFirstScene(const std::string& name,
                                  std::unique_ptr<ScenePreparation> prepared) {
    auto op = queue(name, std::nullopt, std::move(prepared));
    update();
    return op->isDone() && !op->failed();
}

void SceneManager::stage(AsyncOperation& op) {
    std::string text, file;
    if (op.text_) {
        text = *op.text_;
        file = op.scene_ + " (text)";
    } else {
        if (!validSceneName(op.scene_)) {
            Log::error("scene load failed: '{}' is not a scene name", op.scene_);
            op.failed_ = op.done_ = true;
            return;
        }
        auto path = Resources::scenesDir() / (op.scene_ + ".json");
        file = path.string();
        // Reads again when prepare() skipped the file or could not read it.
        auto read = op.read_ ? std::move(op.read_) : Resources::readText(path);
        if (!read) {
            Log::error("scene load failed: {}: cannot read the file", file);
            op.failed_ = op.done_ = true;
            return;
        }
        text = std::move(*read);
    }
    if (op.preparation_) op.preparation_->finish();
    auto built = SceneLoader::buildScene(text, file);
    if (!built.ok()) {
        Log::error("scene load failed: {}", built.error);
        op.failed_ = op.done_ = true;
        return;
    }
    op.staged_ = std::move(built.roots);
    op.staged_ok_ = true;
    op.progress_ = 0.9f;
}

namespace {
std::vector<SceneManager::BeforeWake>& beforeWakeHooks() {
    static std::vector<SceneManager::BeforeWake> hooks;
    return hooks;
}
} // namespace

void SceneManager::addBeforeWakeHook(BeforeWake hook) {
    // An empty std::function would throw when called, so it is dropped here.
    if (hook) beforeWakeHooks().push_back(std::move(hook));
}

// The order matters: active_ already holds the new name when hooks and waking objects ask for it,
// and done_ is set before the callbacks run.
void SceneManager::activate(AsyncOperation& op) {
    auto& world = World::current();
    world.unloadScene();
    std::string previous = active_;
    active_ = op.scene_;
    for (auto& hook : beforeWakeHooks())
        hook(op.staged_);
    for (auto& r : op.staged_)
        world.addRoot(r);
    // The caller may hold the operation for long; its list must not keep the scene's objects
    // alive.
    op.staged_.clear();
    if (op.preparation_) op.preparation_->activated();
    op.preparation_.reset();
    op.progress_ = 1.0f;
    op.done_ = true;
    Log::info("scene '{}' loaded", active_);
    if (onSceneActivated) onSceneActivated(previous, active_);
    sceneLoaded.raise(active_);
}

// A failed load is dropped and the next one tried in the same call.
void SceneManager::update() {
    while (!queue_.empty()) {
        auto op = queue_.front();
        if (!op->staged_ok_ && !op->done_) stage(*op);
        if (op->done_) {
            queue_.erase(queue_.begin());
            continue;
        }
        if (!op->allowSceneActivation) return;
        // Taken off before activation, so callbacks see hasPendingLoad() without this load; one
        // they queue themselves is picked up by the next turn of this loop.
        queue_.erase(queue_.begin());
        activate(*op);
    }
}

} // namespace wm
