#pragma once
// Marks objects that another platform's build hides; on this platform it does nothing.

#include "platform/objects/component.h"

namespace wm {

class HideIfIos : public Component {};

} // namespace wm
