// Every label of every scene of the build list, and of every panel the game opens over them,
// in every language of the text table: no label is wider than its box, none breaks inside a
// word, several lines stay inside the box's height, and none had to shrink out of reading.
// Hidden labels (the skip button without a video, dialogs) are checked with the text they
// will show.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scenarios/MenuRig.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/render/Text.h"
#include "engine/ui/UI.h"
#include "game/menus/ClassSliderYesNoMain.h"
#include "game/text_sound/ClassLocalizeText.h"

namespace fs = std::filesystem;

namespace {

const char* const kLanguages[] = {"English", "Japanese", "Chinese", "Korean", "Portuguese",
                                  "Spanish", "German",   "Italian", "French", "Russian"};

// A label may shrink to fit, but not below this share of the size it was laid out at.
constexpr float kLeastShare = 0.55f;

// The path of an object from its root, for messages.
std::string pathOf(const engine::GameObject* o) {
    std::string p = o->name();
    for (const engine::GameObject* q = o->parent(); q; q = q->parent())
        p = q->name() + "/" + p;
    return p;
}

struct TextFit : scenario::MenuRig, ::testing::WithParamInterface<const char*> {
    std::string lang = GetParam();
    std::set<std::string> seen; // "where: text", each checked once
    int checked = 0;

    void SetUp() override {
        ClassLocalizeText::SetLanguageSource([this] { return lang; });
    }
    void TearDown() override { ClassLocalizeText::SetLanguageSource(nullptr); }

    void checkLabels(const std::string& where) {
        const TextColumn column = ClassLocalizeText::ColumnFor(lang);
        for (auto* label : eng.findObjectsOfType<engine::UILabel>(true)) {
            engine::GameObject* o = label->gameObject();
            // A label that has not started yet still holds its key.
            if (!o->activeInHierarchy() && o->getComponent<ClassLocalizeText>())
                label->text = ClassLocalizeText::TextIn(label->text, column);
            if (label->text.empty()) continue;
            engine::UIRect* rect = label->rect();
            engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
            if (!canvas) continue;
            const std::string id = where + " " + pathOf(o) + ": \"" + label->text + "\"";
            if (!seen.insert(id).second) continue;
            ++checked;
            const engine::Vec2 box = rect->screenRect().size();
            const float k = canvas->scaleFactor();
            const int size = label->fitSize(box, k);
            const int px = std::max(1, static_cast<int>(std::lround(size * k)));
            const engine::text::Layout l =
                engine::text::layout(label->text, label->font, px, std::max(1, int(box.x)));
            EXPECT_FALSE(l.wordTooWide) << id << ": a word is wider than the box";
            EXPECT_LE(l.width, box.x + 0.5f) << id << ": wider than its box";
            if (l.lines.size() > 1) {
                EXPECT_LE(l.height, box.y + 0.5f) << id << ": its lines run out of the box";
            }
            const int laidOut = label->bestFit ? label->minSize : label->fontSize;
            EXPECT_GE(size, std::floor(kLeastShare * laidOut))
                << id << ": shrunk from " << laidOut << " to " << size << " to fit";
        }
    }
};

TEST_P(TextFit, EveryLabelFitsItsBox) {
    auto& sm = engine::scenes();
    const int count = sm.sceneCountInBuildSettings();
    ASSERT_GT(count, 1);
    std::string lastLevel;
    for (int i = 0; i < count; ++i) {
        const std::string name = sm.sceneNameAt(i);
        ASSERT_TRUE(sm.loadSceneNow(i)) << name;
        eng.runFrames(30); // the HUD and the panels' texts are made when their objects start
        checkLabels(name);
        if (name.rfind("level_", 0) == 0) lastLevel = name;
    }
    // The panels the game opens at run time, over a level as in play.
    ASSERT_FALSE(lastLevel.empty());
    ASSERT_TRUE(sm.loadSceneNow(lastLevel));
    eng.runFrames(30);
    const fs::path templates = fs::path(engine::resources().root()) / "templates";
    for (const auto& e : fs::directory_iterator(templates)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("\"UILabel\"") == std::string::npos) continue;
        const std::string path = e.path().stem().string();
        engine::GameObject* panel = engine::instantiate(path);
        ASSERT_NE(panel, nullptr) << path;
        eng.runFrames(150); // panels grow or slide in before they stand still
        checkLabels(path);
        eng.destroy(panel);
        eng.runFrames(1);
    }
    // The one yes/no dialog with each question the game asks in it, at the size it asks.
    const std::pair<const char*, int> questions[] = {
        {"Quit the game?", 30},
        {"Not enough\nmoney", 30},
        {"Confirm you\npurchase", 30},
        {"If you stuck\non a level\nUSE 'NEXT LEVEL'", 32}};
    for (const auto& [key, font] : questions) {
        ClassSliderYesNoMain::Show(ClassLocalizeText::GetText(key), true, true, true, 0, font);
        eng.runFrames(150);
        checkLabels(std::string("dialog ") + key);
        ClassSliderYesNoMain::Close();
        eng.runFrames(150);
    }
    EXPECT_GT(checked, 50) << "the labels were found";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
