#pragma once
// Moved to platform/core (every layer registers resets, so it sits at the bottom); this name
// stays for code written against the old place.

#include "platform/core/process_state.h"
