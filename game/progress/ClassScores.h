#pragma once
// The level's score: 1000 at the start, one point less every 11 frames of unpaused play.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
}

class ClassScores : public engine::Component {
public:
    static inline int Scores = 1000;
    static inline bool isStopScore = false;

    void start() override;
    void update() override;
    void onDestroy() override;

    void showScores();
    // At least four digits: 999 shows as "0999", 1000 as "1000".
    static std::string FormatScores(int scores);

    engine::Ref<engine::UILabel> textScores;      // where the score is shown
    engine::Ref<engine::UILabel> textScoresBlack; // its shadow, kept to the same number
    int stepPause = 0;
    std::string strScores;
};
