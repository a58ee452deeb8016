/*
 * Registers the jungle ambience's name with the content check during static initialization.
 */
#include "game/text_sound/SoundNames.h"

#include "engine/content/SoundCheck.h"

namespace {
const engine::content::RequiredSounds kAmbience{
    [] { return std::vector<std::string>{sound_names::kJungle}; }};
} // namespace
