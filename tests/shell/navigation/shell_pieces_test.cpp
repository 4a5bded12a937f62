// Small pieces of the shell: buttons in shared templates reaching the scene's manager, the
// spinner, and which addresses the desktop is ever asked to open.

#include "platform/host/desktop_services.h"
#include "platform/ui/ui_button.h"
#include "shell/navigation/game_manager_call.h"
#include "shell/navigation/spinner_controler.h"
#include "shell/shell_fixture.h"

namespace wm::test {
namespace {

// Quit starts inactive, so finding it active later shows that a manager call ran. Typo spells its
// operation with a double n, which matches no operation of the manager and gives the warnings
// counted below. SceneSelector is only named here; a test that clicks PlayButton has to write that
// scene first.
constexpr const char* kScene = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Canvas", "children": [{"name": "Main"}, {"name": "Quit", "active": false}]},
    {"name": "QuitButton", "components": [{"type": "UiButton"},
        {"type": "GameManagerCall", "Operation": "OpenQuitPanel"}]},
    {"name": "PlayButton", "components": [{"type": "UiButton"},
        {"type": "GameManagerCall", "Operation": "LoadScene", "Argument": "SceneSelector"}]},
    {"name": "Typo", "components": [{"type": "UiButton"},
        {"type": "GameManagerCall", "Operation": "OpenQuitPannel"}]}
]})";

using ShellPieces = ShellFixture;

// Goes through the button component and not through GameManagerCall itself, so the link between
// the two is tested as well. The object must exist and carry a UiButton, as neither pointer is
// checked.
void click(GameObject* o) {
    o->getComponent<UiButton>()->click();
}

TEST_F(ShellPieces, AManagerCallRunsTheOperationOfTheScenesManager) {
    // PlayButton loads this scene by name, so it has to be written before the click. An empty
    // object list is enough, since only the name of the active scene is compared.
    writeScene("SceneSelector", R"({"objects": []})");
    startIn("Menu", kScene);
    click(object("QuitButton"));
    EXPECT_TRUE(isActive("Canvas/Quit"));
    click(object("PlayButton"));
    // The scene change is given a few frames to finish before the active scene is read, unlike the
    // quit panel above, which is checked straight after its click.
    step(3);
    EXPECT_EQ(activeScene(), "SceneSelector");
}

TEST_F(ShellPieces, AManagerCallToAnUnknownOperationWarnsOnLoadAndOnClick) {
    startIn("Menu", kScene);
    // One warning comes from loading alone. The log is not cleared afterwards, so the count of 2
    // below is this one plus one from the click.
    EXPECT_EQ(log.countContaining("no operation 'OpenQuitPannel'"), 1u);
    click(object("Typo"));
    EXPECT_FALSE(isActive("Canvas/Quit"));
    EXPECT_EQ(log.countContaining("OpenQuitPannel"), 2u);
}

TEST_F(ShellPieces, AManagerCallWithoutAManagerWarns) {
    startIn("Menu", R"({"objects": [{"name": "Button", "components": [{"type": "UiButton"},
        {"type": "GameManagerCall", "Operation": "OpenMenu"}]}]})");
    click(object("Button"));
    EXPECT_EQ(log.countContaining("no GameManager in this scene"), 1u);
}

TEST_F(ShellPieces, ASpinnerShownBeforeItsFirstFrameStaysShown) {
    startIn("Menu", R"({"objects": [{"name": "Spinner", "active": false, "components": [
        {"type": "SpinnerControler"}]}]})");
    auto* spinner = object("Spinner");
    // The scene data made the object inactive and no step() has been asked for yet, so Show runs
    // before the spinner's own first frame. Anything the component does in the two frames that
    // follow must not hide it again.
    spinner->getComponent<SpinnerControler>()->Show();
    step(2);
    EXPECT_TRUE(spinner->activeSelf());
    spinner->getComponent<SpinnerControler>()->Hide();
    EXPECT_FALSE(spinner->activeSelf());
}

struct UrlCase {
    const char* url;
    bool openable;
};

class OpenableUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrl, OnlyHttpsAndMailtoReachTheDesktop) {
    EXPECT_EQ(DesktopServices::isOpenableUrl(GetParam().url), GetParam().openable)
        << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableUrl,
    ::testing::Values(UrlCase{"https://meadow.example/privacy", true},
                      UrlCase{"HTTPS://MEADOW.EXAMPLE/", true},
                      UrlCase{"mailto:help@meadow.example", true}, UrlCase{"https://", false},
                      UrlCase{"mailto:", false}, UrlCase{"http://meadow.example/", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://meadow.example/a b", false},
                      UrlCase{"https://meadow.example/\n--arg", false}, UrlCase{"", false},
                      UrlCase{" https://meadow.example/", false}));

} // namespace
} // namespace wm::test
