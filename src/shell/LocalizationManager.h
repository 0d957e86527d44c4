// The localisation service's registration: a scene-wide Singleton with no state of its own yet;
// flagged copies survive scene changes.
#pragma once

#include "platform/core/Singleton.h"

namespace bw {

class LocalizationManager : public Singleton<LocalizationManager> {};

}  // namespace bw
