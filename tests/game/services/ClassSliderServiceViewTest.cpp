/*
 * Checks the achievement titles and the service view's visible text in different languages. The
 * fixture's `language` string feeds the localizer through a pointer, so assigning it changes the
 * next lookup without rebuilding anything. View tests open the view, run two frames, and read
 * cells by row and column name.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "game/services/ClassSliderServiceView.h"
#include "game/text_sound/ClassLocalizeText.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

const char* const kLanguages[] = {"Japanese", "Chinese", "Korean", "Portuguese", "Spanish",
                                  "German",   "Italian", "French", "Russian"};

// Keeps the pointer rather than a copy, so the string must outlive the guard; the destructor
// removes the lambda before it could read a dead string.
struct LanguageGuard {
    explicit LanguageGuard(std::string* language) {
        ClassLocalizeText::SetLanguageSource([language] { return *language; });
    }
    ~LanguageGuard() { ClassLocalizeText::SetLanguageSource({}); }
};

struct ServiceViewTest : ServicesFixture {
    // Declared before `guard`, so it is constructed first and destroyed last.
    std::string language = "English";
    LanguageGuard guard{&language};

    ClassSliderServiceView* open(ClassSliderServiceView::Mode mode) {
        ClassSliderServiceView::Show(mode);
        eng.runFrames(2);
        auto views = eng.findObjectsOfType<ClassSliderServiceView>();
        return views.empty() ? nullptr : views.front();
    }
    std::string cell(ClassSliderServiceView* v, int row, const char* column) {
        engine::GameObject* o = v->rows->find("row" + std::to_string(row) + "/" + column);
        // A missing row, column or label yields "(none)", so the comparison fails with a readable
        // value instead of a null access.
        auto* l = o ? o->getComponent<engine::UILabel>() : nullptr;
        return l ? l->text : "(none)";
    }
};

} // namespace

// Every achievement has a title of its own in every language, with its number filled in.
TEST_F(ServiceViewTest, EveryAchievementHasATitleInEveryLanguage) {
    for (const char* name : ClassAchievementsKeys::All) {
        language = "English";
        const std::string english = ClassSliderServiceView::TitleOf(name);
        SCOPED_TRACE(std::string(name) + " / " + english);
        EXPECT_NE(english, name);
        EXPECT_EQ(english.find("%d"), std::string::npos);
        // The number in the name ("SMASH_50", "BIT_10_LEVELS") is in the title.
        const std::string s = name;
        const size_t from = s.find_first_of("0123456789");
        // For "BIT_10_LEVELS" `from` is 4 and the next underscore is at 6, giving "10". In
        // "SMASH_50" no underscore follows, the length becomes huge and `substr` stops at the end,
        // giving "50". Without digits the number is empty and is found in any title.
        const std::string number =
            from == std::string::npos ? "" : s.substr(from, s.find('_', from) - from);
        EXPECT_NE(english.find(number), std::string::npos);
        for (const char* lang : kLanguages) {
            language = lang;
            const std::string t = ClassSliderServiceView::TitleOf(name);
            EXPECT_FALSE(t.empty()) << lang;
            EXPECT_NE(t, english) << lang;
            EXPECT_EQ(t.find("%d"), std::string::npos) << lang;
            EXPECT_NE(t.find(number), std::string::npos) << lang << ": " << t;
        }
    }
    EXPECT_EQ(ClassSliderServiceView::TitleOf("NO_SUCH"), "NO_SUCH");
}

TEST_F(ServiceViewTest, TheViewsSpeakTheDevicesLanguage) {
    language = "German";
    ASSERT_TRUE(signInNow());
    ClassSliderServiceView* v = open(ClassSliderServiceView::ACHIEVEMENTS);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->title->text, "Erfolge");
    EXPECT_EQ(cell(v, 0, "name"), "Zerschlage 10 Eier");
    EXPECT_EQ(cell(v, 0, "value"), "0 / 10");
    EXPECT_EQ(cell(v, 8, "name"), "Entfessle den Sturm");
    EXPECT_EQ(cell(v, 8, "value"), "Gesperrt");
    EXPECT_EQ(cell(v, 18, "name"), "Schaffe Level 100");
    v->clickClose();
    // Closing may take several frames; the view must be gone before the next one opens, because
    // `open` returns the first view it finds.
    ASSERT_TRUE(eng.runUntil([&] { return count<ClassSliderServiceView>() == 0; }, 120));

    // A new profile on an empty board.
    language = "Russian";
    v = open(ClassSliderServiceView::LEADERBOARD);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->title->text, "Таблица лидеров");
    EXPECT_EQ(cell(v, 0, "name"), "Пока нет результатов");
}
