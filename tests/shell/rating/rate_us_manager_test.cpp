// The rating screen's panels, its back button, and the two pages it may open.

#include "shell/rating/rate_us_manager.h"
#include "shell/shell_fixture.h"

namespace wm::test {
namespace {

// The panels start in the wrong state on purpose: Yes and No are active and Enjoy is not. Opening
// the screen therefore has to set them itself, and cannot pass on what the scene data happened to
// contain.
constexpr const char* kScene = R"({"objects": [
    {"name": "Canvas", "children": [
        {"name": "Main", "active": false},
        {"name": "RateUs", "active": false, "components": [{"type": "RateUsManager",
            "PanelDoYouEnjoy": "./Enjoy", "PanelYes": "./Yes", "PanelNo": "./No",
            "PanelSorry": "./Sorry"}],
         "children": [{"name": "Enjoy", "active": false}, {"name": "Yes"}, {"name": "No"},
                      {"name": "Sorry", "active": false}]}]}
]})";

class RatingScreen : public ShellFixture {
protected:
    // The screen is inactive in the scene and is activated after loading, so that its opening
    // happens here. The tests get the component to call its operations directly.
    RateUsManager* open() {
        startIn("Menu", kScene);
        object("Canvas/RateUs")->setActive(true);
        return object("Canvas/RateUs")->getComponent<RateUsManager>();
    }
    // Joins the names of the active panels with "+", so comparing with a single name also proves
    // that the others are hidden. If Yes and No were both active, the result would be "Yes+No".
    std::string shown() {
        std::string out;
        for (auto* p : {"Enjoy", "Yes", "No", "Sorry"})
            if (isActive(std::string("Canvas/RateUs/") + p))
                out += std::string(out.empty() ? "" : "+") + p;
        return out;
    }
};

TEST_F(RatingScreen, OpensOnTheFirstQuestionAndCountsTheOpening) {
    open();
    EXPECT_EQ(shown(), "Enjoy");
    EXPECT_EQ(log.countContaining("System/Rate_Open"), 1u);
}

struct StepCase {
    std::vector<const char*> path; // operations before the back button
    const char* expectShown;       // after the back button; "" when the screen closed
};

class RatingBack : public RatingScreen, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RatingBack, StepsBackOnePanel) {
    auto* rating = open();
    for (auto* op : GetParam().path) {
        std::string o = op;
        // The names in a path are matched one by one, and an unknown name does nothing, so a
        // misspelt step would test a shorter path.
        if (o == "yes") rating->ShowPanelYes();
        if (o == "no") rating->ShowPanelNo();
        if (o == "sorry") rating->ShowPanelSorry("TooHard");
    }
    rating->BackButton();
    EXPECT_EQ(shown(), GetParam().expectShown);
    // An empty result alone would also fit a screen left open with no panel, so the screen object
    // is checked too. Main is inactive in the scene, so it must have been switched on by going
    // back.
    if (std::string(GetParam().expectShown).empty()) {
        EXPECT_FALSE(isActive("Canvas/RateUs"));
        EXPECT_TRUE(isActive("Canvas/Main"));
    }
}

// The cases cover each panel as the starting point. After "no" and "sorry" a single step gives No
// and not Enjoy, so back follows the order of the panels and does not jump to the first.
INSTANTIATE_TEST_SUITE_P(Panels, RatingBack,
                         ::testing::Values(StepCase{{}, ""}, StepCase{{"yes"}, "Enjoy"},
                                           StepCase{{"no"}, "Enjoy"},
                                           StepCase{{"no", "sorry"}, "No"}));

TEST_F(RatingScreen, ASorryCountsItsReason) {
    auto* rating = open();
    rating->ShowPanelNo();
    // The reason is placed inside the event name, so "TooLoud" is counted as
    // System/Rate_TooLoud_Clicked.
    rating->ShowPanelSorry("TooLoud");
    EXPECT_EQ(shown(), "Sorry");
    EXPECT_EQ(log.countContaining("System/Rate_TooLoud_Clicked"), 1u);
}

TEST_F(RatingScreen, OpensTheStorePageAndTheSupportMailOfTheConfiguration) {
    auto* rating = open();
    rating->OpenGoogleRate();
    rating->WriteAnEmail();
    // Comparing the whole list checks the order as well, and that neither call opened anything
    // more.
    EXPECT_EQ(openedUrls, (std::vector<std::string>{kDetailsPage, kSupportMail}));
}

} // namespace
} // namespace wm::test
