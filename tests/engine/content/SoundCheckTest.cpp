// The sound part of the content check, over the real content folder and broken copies of it.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/content/SoundCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// TD_CONTENT_DIR takes precedence; when it is unset, the content folder of the source tree is
// used.
fs::path contentDir() {
    const char* d = std::getenv("TD_CONTENT_DIR");
    return d ? d : TD_SOURCE_DIR "/content";
}

// Gives a test its own copy to damage, so the real content folder stays as it is. The process id
// in the name separates parallel runs.
struct ContentCopy {
    fs::path dir = fs::temp_directory_path() / ("td_sounds_" + std::to_string(::getpid()));
    ContentCopy() {
        fs::remove_all(dir);
        fs::copy(contentDir(), dir, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        // Reset before the folder is deleted, so the content root cannot be left pointing into it.
        resources().resetRoot();
        fs::remove_all(dir);
    }
    std::string check() { return checkContent(dir.string(), "").text(); }
};

TEST(SoundCheck, TheContentFolderHasEverySoundTheGameAsksFor) {
    // The game's code registers the level music table and the jungle ambience.
    const auto required = content::requiredSounds();
    // Checked by name because a sound that is never registered would not be looked for, and
    // checkSounds could then pass without it.
    for (const char* n :
         {"Sounds/Level/Фон/musGame", "Sounds/Level/Фон/musGame2", "Sounds/Level/Фон/musGame3",
          "Sounds/Level/Фон/musGame4", "Sounds/Level/Фон/fonDjungl"})
        EXPECT_NE(std::find(required.begin(), required.end(), n), required.end()) << n;

    ErrorList errors;
    content::checkSounds(contentDir(), errors);
    EXPECT_TRUE(errors.empty()) << errors.text();
}

TEST(SoundCheck, ACopyWithAFileMissingOrStrayNamesIt) {
    ContentCopy copy;
    // This sound costs one error, for its catalogue entry. The next one costs two, as it is listed
    // and also required by the game's code.
    fs::remove(copy.dir / "sounds/Sounds/Objects/Wood/knock.ogg");
    fs::remove(copy.dir / "sounds/Sounds/Level/Фон/musGame3.ogg");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // check runs.
    std::ofstream(copy.dir / "sounds/Sounds/UI/stray.wav") << "RIFF";
    const std::string all = copy.check();
    for (const char* expected : {
             "sounds/sounds.json: sound \"Sounds/Objects/Wood/knock\" has no file "
             "sounds/Sounds/Objects/Wood/knock.ogg (or .wav)",
             "sounds/sounds.json: sound \"Sounds/Level/Фон/musGame3\" has no file",
             "sounds/Sounds/Level/Фон/musGame3: the game plays this sound and there is no .ogg "
             "or .wav for it",
             "sounds/Sounds/UI/stray.wav: not listed in sounds/sounds.json",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n--- got:\n" << all;
    // Nothing else is wrong with the copy.
    EXPECT_EQ(checkContent(copy.dir.string(), "").size(), 4u) << all;
}

TEST(SoundCheck, AMissingOrUnreadableCatalogueIsAnError) {
    ContentCopy copy;
    // Opening the stream empties the old catalogue. The new text is valid JSON, so the error is
    // about its shape and not its syntax.
    std::ofstream(copy.dir / "sounds/sounds.json") << R"({"sounds": {"name": "x"}})";
    EXPECT_NE(copy.check().find("sounds/sounds.json: not a catalogue"), std::string::npos)
        << copy.check();
    fs::remove(copy.dir / "sounds/sounds.json");
    EXPECT_NE(copy.check().find("sounds/sounds.json: missing"), std::string::npos) << copy.check();
}

} // namespace
