/*
 * Registers the remark component with its text under "Notes".
 */
#include "world/garden_props/note.h"

#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(Note, [](auto& t) { t.field("Notes", &Note::Notes); })

} // namespace wm
