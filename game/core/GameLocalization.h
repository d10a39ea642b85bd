#pragma once

#include "engine/i18n/Localization.h"
#include "game/foundation/SingleTon.h"

// The process's localisation: the languages and terms every displayed text comes from. Until
// terms are loaded into it, it lists no language. Replace it (SetInstance) to give it the
// preferences that remember the player's choice.
using GameLocalization = SingleTon<eng::Localization>;
