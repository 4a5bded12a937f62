#pragma once
// The rating screen: "do you enjoy the game?" leads to the store's page for a yes, or to a mail
// to the makers for a no. Its buttons call these operations; the back button steps back
// through the panels and finally closes the screen.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

#include <string>

namespace wm {

class RateUsManager : public Component {
public:
    Ref<GameObject> PanelDoYouEnjoy, PanelNo, PanelYes, PanelSorry; // each optional

    void ShowPanelDoYouEnjoy();
    void ShowPanelNo();
    void ShowPanelYes();
    void ShowPanelSorry(const std::string& whySorry);
    void BackButton();
    void WriteAnEmail();
    void OpenGoogleRate();

protected:
    void OnEnable() override;

private:
    void closeScreen();
};

} // namespace wm
