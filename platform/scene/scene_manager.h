#pragma once
// Loads scenes by name from "scenes/<Name>.json". A load builds the new scene detached (so a
// broken file leaves the running scene alone), reports progress 0.9 while it waits for
// permission to activate, then replaces the old scene, keeping the objects marked to survive.

#include "platform/objects/signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class GameObject;

// Work a scene's data needs done before the scene is built (its atlases decoded). It begins when
// the load is asked for, so it runs while the frame before draws the spinner.
class ScenePreparation {
public:
    virtual ~ScenePreparation() = default;
    // Main thread, before the build: waits for the work and puts it in place.
    virtual void finish() = 0;
    // The scene replaced the last one: lets go of what only the old scene needed.
    virtual void activated() = 0;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return scene_; }
    // While false, a loaded scene waits at progress 0.9.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    std::optional<std::string> text_; // scene data given directly (tests)
    std::optional<std::string> read_; // the scene file, read when the load was asked for
    std::unique_ptr<ScenePreparation> preparation_;
    std::vector<std::shared_ptr<GameObject>> staged_;
    float progress_ = 0;
    bool done_ = false, failed_ = false, staged_ok_ = false;
};

class SceneManager {
public:
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    // The same, with the scene's data given as text.
    std::shared_ptr<AsyncOperation> loadSceneFromText(const std::string& name, std::string text);
    // Loads now, before the first frame. False (with the error logged) when the scene is broken.
    // `prepared`, when given, is the preparation already begun for this scene's data (the host
    // starts decoding the first scene's atlases before the window opens), so it is not made again.
    bool loadFirstScene(const std::string& name,
                        std::unique_ptr<ScenePreparation> prepared = nullptr);

    const std::string& activeSceneName() const { return active_; }

    // Frame start: builds waiting loads and activates the allowed one.
    void update();
    bool hasPendingLoad() const { return !queue_.empty(); }

    // (previous, new) after every activation.
    std::function<void(const std::string&, const std::string&)> onSceneActivated;

    // The name of each scene as it becomes active.
    Signal<const std::string&> sceneLoaded;

    // Runs for every activation, before the new scene's objects wake, with its roots: what
    // every object must find ready from its first call (stored settings) is prepared here.
    using BeforeWake = std::function<void(const std::vector<std::shared_ptr<GameObject>>&)>;
    static void addBeforeWakeHook(BeforeWake hook);

    // Makes the preparation of a scene from its data (one per process: the atlases).
    using Preparer = std::function<std::unique_ptr<ScenePreparation>(const std::string& text)>;
    static void setPreparer(Preparer preparer);

private:
    std::shared_ptr<AsyncOperation> queue(const std::string& name, std::optional<std::string> text,
                                          std::unique_ptr<ScenePreparation> prepared = nullptr);
    void prepare(AsyncOperation& op, std::unique_ptr<ScenePreparation> prepared);
    void stage(AsyncOperation& op);
    void activate(AsyncOperation& op);

    std::vector<std::shared_ptr<AsyncOperation>> queue_;
    std::string active_;
};

} // namespace wm
