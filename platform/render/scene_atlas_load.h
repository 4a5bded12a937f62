#pragma once
// A scene load's atlases: those its data names are decoded on worker threads from the moment the
// load is asked for; before the build they are added and uploaded to the running back end on the
// main thread (which lets the decoded pixels go), and once the scene is in place the atlases it
// does not name are freed. Installed as the scene manager's preparer for every run.

#include "platform/render/atlas_library.h"
#include "platform/scene/scene_manager.h"

#include <set>
#include <string>

namespace wm {

class SceneAtlasLoad final : public ScenePreparation {
public:
    explicit SceneAtlasLoad(std::set<std::string> needs);
    // With the decodes already begun for them (those missing are begun now).
    SceneAtlasLoad(std::set<std::string> needs, AtlasLibrary::Pending begun);
    ~SceneAtlasLoad() override;

    // The load for a scene's data as text; its needs are empty when the text does not parse
    // (the build reports that).
    static std::unique_ptr<ScenePreparation> forScene(const std::string& text);
    // The same for "scenes/<name>.json"; null when it cannot be read (its load reports that).
    static std::unique_ptr<ScenePreparation> forSceneFile(const std::string& name);

    const std::set<std::string>& needs() const { return needs_; }

    void finish() override;
    void activated() override;

private:
    std::set<std::string> needs_;
    AtlasLibrary::Pending pending_;
};

} // namespace wm
