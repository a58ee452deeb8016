/*
 * Fills a pop-up list from the local game service, either with achievements or with leaderboard
 * scores. Show() creates the view from its template and sets the mode; start() then reads the
 * mode, writes the title and adds one row per entry through addRow(). The rows are built once from
 * the service's data at that moment, so later changes appear only when the view is opened again.
 * Achievement titles come from the table in this code, translated by TitleOf().
 */
#include "game/services/ClassSliderServiceView.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/services/LocalGameService.h"
#include "engine/ui/UI.h"
#include "game/services/ClassAchievements.h"
#include "game/text_sound/ClassLocalizeText.h"

TD_COMPONENT(ClassSliderServiceView, ClassBaseMenuSlider) {
    f.field("title", &ClassSliderServiceView::title);
    f.field("rows", &ClassSliderServiceView::rows);
    f.field("mode", &ClassSliderServiceView::mode);
}

namespace {
constexpr engine::Color kLit{0.1f, 0.45f, 0.15f, 1};  // unlocked, or the player's own line
constexpr engine::Color kDim{0.18f, 0.14f, 0.19f, 1}; // locked
constexpr float kRowWidth = 520;
constexpr float kNameWidth = 160, kValueWidth = 90;
constexpr int kRowFontSize = 17, kRowMinFontSize = 11;

// Each achievement's title: a text key, and the number its %d stands for (0: none).
struct Title {
    const char* name;
    const char* key;
    int number;
};
constexpr const char* kSmash = "Smash %d eggs";
constexpr const char* kBeat = "Beat level %d";
constexpr Title kTitles[] = {
    {ClassAchievementsKeys::SMASH_10, kSmash, 10},
    {ClassAchievementsKeys::SMASH_50, kSmash, 50},
    {ClassAchievementsKeys::SMASH_100, kSmash, 100},
    {ClassAchievementsKeys::SMASH_500, kSmash, 500},
    {ClassAchievementsKeys::SMASH_1000, kSmash, 1000},
    {ClassAchievementsKeys::SMASH_2000, kSmash, 2000},
    {ClassAchievementsKeys::SMASH_5000, kSmash, 5000},
    {ClassAchievementsKeys::SMASH_10000, kSmash, 10000},
    {ClassAchievementsKeys::USE_WIND, "Start the wind", 0},
    {ClassAchievementsKeys::USE_LANDSLIDE, "Start a landslide", 0},
    {ClassAchievementsKeys::USE_SWARM, "Send the bee swarm", 0},
    {ClassAchievementsKeys::USE_EPIDEMIC, "Start an epidemic", 0},
    {ClassAchievementsKeys::USE_FLOOD, "Start a flood", 0},
    {ClassAchievementsKeys::USE_WARDROBE, "Wear a costume", 0},
    {ClassAchievementsKeys::SKIP_LEVEL, "Skip a level", 0},
    {ClassAchievementsKeys::BIT_10_LEVELS, kBeat, 10},
    {ClassAchievementsKeys::BIT_30_LEVELS, kBeat, 30},
    {ClassAchievementsKeys::BIT_50_LEVELS, kBeat, 50},
    {ClassAchievementsKeys::BIT_100_LEVELS, kBeat, 100},
};
} // namespace

// Looks the name up in kTitles, translates its key and puts the number in place of the first %d.
// SMASH_50 gives the key "Smash %d eggs" and 50, so the English text reads "Smash 50 eggs". A text
// without %d is returned as translated, which is why 0 can stand for no number.
std::string ClassSliderServiceView::TitleOf(const std::string& nameAchievement) {
    for (const Title& t : kTitles) {
        if (nameAchievement != t.name) continue;
        std::string text = ClassLocalizeText::GetText(t.key);
        if (const size_t at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(t.number));
        return text;
    }
    return nameAchievement;
}

void ClassSliderServiceView::Show(Mode m) {
    // An open view of either mode blocks a second one, and its own mode is left unchanged.
    for (auto* s : ArrBaseMenuSliders)
        if (dynamic_cast<ClassSliderServiceView*>(s)) return;
    engine::GameObject* root = engine::instantiate(kTemplate);
    if (!root) return;
    // The mode must be set before start() runs, because the title and the rows are chosen there
    // and not updated afterwards.
    for (auto* v : root->getComponentsInChildren<ClassSliderServiceView>())
        v->mode = m;
}

void ClassSliderServiceView::awake() {
    ClassBaseMenuSlider::awake();
    onMessage("clickClose", [this] { clickClose(); });
}

void ClassSliderServiceView::start() {
    ClassBaseMenuSlider::start();
    auto* svc = engine::LocalGameService::current();
    if (auto* t = title.get())
        t->text = ClassLocalizeText::GetText(mode == LEADERBOARD ? "Leaderboard" : "Achievements");
    // The title is already written at this point, so without a service the view opens with a
    // heading and no rows.
    if (!svc) return;
    int i = 0;
    if (mode == LEADERBOARD) {
        // The service's own default board wins; the game's name for it is used only when that is
        // empty.
        const std::string board = svc->defaultLeaderboard().empty() ? ClassAchievements::HIGHSCORES
                                                                    : svc->defaultLeaderboard();
        for (const auto& s : svc->leaderboard(board)) {
            // Only the first 12 scores are listed. The rank is the position in the service's
            // order, i + 1, so a player placed below 12 has no line here.
            if (i >= kMaxRows) break;
            addRow(i, std::to_string(i + 1) + ". " + s.profile, std::to_string(s.score),
                   s.profile == svc->profile());
            ++i;
        }
        // An empty board still gets one dim line, so the player doesn't face a blank list.
        if (i == 0) addRow(0, ClassLocalizeText::GetText("No scores yet"), "", false);
        return;
    }
    for (const auto& a : svc->achievements()) {
        std::string name = a.id;
        // An id that the game's own table doesn't know is shown raw.
        if (auto* local = ClassAchievements::GetLocalAchiByID(a.id))
            name = TitleOf(local->nameAchievement);
        // Unlocked comes first, whatever the step count says. A locked achievement of several
        // steps shows its progress, such as "3 / 10", and one of a single step just the word for
        // locked.
        const std::string right = a.unlocked ? ClassLocalizeText::GetText("Unlocked")
                                  : a.total > 1
                                      ? std::to_string(a.steps) + " / " + std::to_string(a.total)
                                      : ClassLocalizeText::GetText("Locked");
        addRow(i++, name, right, a.unlocked);
    }
}

void ClassSliderServiceView::addRow(int i, const std::string& left, const std::string& right,
                                    bool lit) {
    engine::GameObject* parent = rows.get();
    if (!parent) return;
    // Two columns of up to kMaxRows lines each.
    const int col = i / kMaxRows, line = i % kMaxRows;
    const float colWidth = kRowWidth / 2;
    auto* row = engine().createObject("row" + std::to_string(i), parent);
    auto* rect = row->addComponent<engine::UIRect>();
    rect->size = {colWidth - 10, kRowHeight};
    row->setLocalPosition({-kRowWidth / 4 + col * colWidth, -line * kRowHeight, 0});
    auto make = [&](const char* name, const std::string& text, float x, float width,
                    const char* align) {
        auto* o = engine().createObject(name, row);
        auto* r = o->addComponent<engine::UIRect>();
        r->size = {width, kRowHeight};
        o->setLocalPosition({x, 0, 0});
        auto* l = o->addComponent<engine::UILabel>();
        l->text = text;
        l->fontSize = kRowFontSize;
        // Long names and translations shrink to their column instead of running over.
        l->bestFit = true;
        l->minSize = kRowMinFontSize;
        l->maxSize = kRowFontSize;
        l->alignment = align;
        l->color = lit ? kLit : kDim;
    };
    // Taken as centres, these offsets make the name span -125 to 35 and the value 35 to 125. They
    // meet without overlapping and fill the row's width of 250, so a change to one width needs the
    // other numbers changed too.
    make("name", left, -45, kNameWidth, "MiddleLeft");
    make("value", right, 80, kValueWidth, "MiddleRight");
    // Called once the row is complete, with both labels and all their settings in place.
    engine().awakeTree(row);
}
