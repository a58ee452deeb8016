#pragma once
// The clips of panels and buttons. They are looked up by path when a component wakes, so a
// template needs no sound file to load; a missing file is logged once and the sound is skipped.
#include "engine/core/Fields.h"

namespace engine {
class AudioSource;
}

namespace ui_sounds {
inline constexpr const char* kClick = "Sounds/UI/click";
inline constexpr const char* kSliderStart = "Sounds/UI/sliderStart";
inline constexpr const char* kSliderOver = "Sounds/UI/sliderOver";
inline constexpr const char* kFanfar = "Sounds/Jingles/fanfar";
inline constexpr const char* kClickIcon = "Sounds/UI/clickIcon";
inline constexpr const char* kMenuMusic = "Sounds/Menu/musMenu";
inline constexpr const char* kCoins = "Sounds/UI/coins";
inline constexpr const char* kFanfarOpen = "Sounds/Jingles/fanfarOpen";
inline constexpr const char* kMagic = "Sounds/UI/magic1";
inline constexpr const char* kSalute = "Sounds/UI/salute";

// Gives `clip` the default path when the content left it empty.
void orDefault(engine::ClipRef& clip, const char* path);
// Plays `clip` on `source` as a short sound (Sound::Play); a missing clip is logged once.
void play(engine::AudioSource* source, const engine::ClipRef& clip, float volume);
} // namespace ui_sounds
