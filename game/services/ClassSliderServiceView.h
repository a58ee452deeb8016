#pragma once
// The local game service's own views, drawn by the game: the achievements list (locked or
// unlocked, with progress) and the leaderboard of this machine's profiles by smashed eggs.
#include <string>

#include "engine/core/Ref.h"
#include "game/progress/ClassBaseMenuSlider.h"

namespace engine {
class UILabel;
}

class ClassSliderServiceView : public ClassBaseMenuSlider {
public:
    static constexpr const char* kTemplate = "sliderServiceView";
    static constexpr float kRowHeight = 30; // reference pixels
    static constexpr int kMaxRows = 12;

    enum Mode { ACHIEVEMENTS = 0, LEADERBOARD = 1 };
    // Opens the view (one at a time).
    static void Show(Mode mode);
    // The player's title of an achievement of the table, in the device's language; an
    // unknown name comes back as it is.
    static std::string TitleOf(const std::string& nameAchievement);

    void awake() override;
    void start() override;

    engine::Ref<engine::UILabel> title;
    engine::Ref<engine::GameObject> rows; // the lines go below this object
    int mode = ACHIEVEMENTS;

private:
    void addRow(int i, const std::string& left, const std::string& right, bool lit);
};
