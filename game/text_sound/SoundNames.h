#pragma once
// Sound names that the game's code makes itself instead of reading a clip field. Each is
// registered with the content check (SoundNames.cpp, and the level music table in
// ClassLevelController.cpp), so a missing file is a content error, not a silence at play.
// Every other clip is a field of a template or scene; content/sounds/README.md lists them all.

namespace sound_names {

// The level music lives here: the folder followed by the track's name ("musGame").
inline constexpr const char* kLevelMusicFolder = "Sounds/Level/Фон/";
// The looping jungle ambience of the jungle levels.
inline constexpr const char* kJungle = "Sounds/Level/Фон/fonDjungl";

} // namespace sound_names
