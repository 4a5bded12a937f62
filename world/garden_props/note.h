#pragma once
// A remark for the scene's authors, kept with the object it explains. It does nothing.

#include "platform/objects/component.h"

#include <string>

namespace wm {

class Note : public Component {
public:
    std::string Notes = "Comment Here.";
};

} // namespace wm
