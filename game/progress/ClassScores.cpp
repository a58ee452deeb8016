/*
 * Counts the score down during play and writes it to two labels. Scores and isStopScore are
 * static, so other code can read or freeze the score without holding this component, and start has
 * to reset both for each level.
 */
#include "game/progress/ClassScores.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/UI.h"

TD_COMPONENT(ClassScores, Component) {
    f.field("textScores", &ClassScores::textScores);
    f.field("textScoresBlack", &ClassScores::textScoresBlack);
}

std::string ClassScores::FormatScores(int scores) {
    std::string s = std::to_string(scores);
    if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
    return s;
}

void ClassScores::start() {
    Scores = 1000;
    isStopScore = false;
    showScores();
}

void ClassScores::update() {
    if (isStopScore || engine().time().timeScale == 0 || Scores <= 0) return;
    // Stopped and paused frames have returned already and do not count here. Calls 1 to 10 return,
    // and the 11th takes the point.
    if (++stepPause < 11) return;
    stepPause = 0;
    --Scores;
    showScores();
}

// A level whose HUD has lost its score passes with 0, which never beats a stored best.
void ClassScores::onDestroy() {
    Scores = 0;
}

void ClassScores::showScores() {
    strScores = FormatScores(Scores);
    for (engine::UILabel* label : {textScores.get(), textScoresBlack.get()})
        if (label) label->text = strScores;
}
