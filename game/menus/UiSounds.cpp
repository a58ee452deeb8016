#include "game/menus/UiSounds.h"

#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/SoundCheck.h"
#include "engine/core/Log.h"
#include "game/text_sound/Sound.h"

namespace ui_sounds {

void orDefault(engine::ClipRef& clip, const char* path) {
    if (clip.empty()) clip = engine::ClipRef{path, {}};
}

void play(engine::AudioSource* source, const engine::ClipRef& clip, float volume) {
    if (clip.empty()) return;
    if (!engine::resolveClip(clip)) {
        // Static, so a path is logged once per run however many components ask for it.
        static std::set<std::string> told;
        if (told.insert(clip.path).second)
            engine::log::info("no sound \"{}\" yet; playing nothing in its place", clip.path);
        return;
    }
    Sound::Play(source, clip, volume);
}

} // namespace ui_sounds

namespace {
const engine::content::RequiredSounds kUiSounds{[] {
    using namespace ui_sounds;
    return std::vector<std::string>{kClick,     kSliderStart, kSliderOver, kFanfar, kClickIcon,
                                    kMenuMusic, kCoins,       kFanfarOpen, kMagic,  kSalute};
}};
} // namespace
