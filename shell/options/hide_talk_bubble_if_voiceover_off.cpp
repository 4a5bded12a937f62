/*
 * Copies the voiceover setting to its object's active state on enabling, so with voiceover off the
 * object switches itself off.
 */
#include "shell/options/hide_talk_bubble_if_voiceover_off.h"

#include "core/settings/global_settings.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void HideTalkBubbleIfVoiceoverOff::OnEnable() {
    gameObject().setActive(GlobalSettings::VoiceoverOn);
}

WM_REGISTER_COMPONENT_NO_FIELDS(HideTalkBubbleIfVoiceoverOff)

} // namespace wm
