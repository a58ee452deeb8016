#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Device.h"
#include "engine/render/Text.h"
#include "engine/ui/UI.h"
#include "game/core/ClassFlags.h"
#include "game/text_sound/ClassLocalizeText.h"

namespace {

struct LocalizeTextTest : ::testing::Test {
    std::string language = "English";
    void SetUp() override {
        // Captures the fixture, so each lookup sees the current `language`; `TearDown` replaces
        // the source while the fixture is still alive.
        ClassLocalizeText::SetLanguageSource([this] { return language; });
    }
    void TearDown() override { ClassLocalizeText::SetLanguageSource({}); }
};

// The order is shared with the text lists in `FixedRows`, which are matched by index.
const TextColumn kTranslated[] = {TextColumn::Japanese,   TextColumn::Chinese, TextColumn::Korean,
                                  TextColumn::Portuguese, TextColumn::Spanish, TextColumn::German,
                                  TextColumn::Italian,    TextColumn::French,  TextColumn::Russian};

std::string lowerAscii(std::string s) {
    // `tolower` is undefined for negative `char` values, and the bytes of UTF-8 letters are
    // negative where `char` is signed, hence the `unsigned char` parameter.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

const TextRow& row(const std::string& key) {
    for (const auto& r : textTable())
        if (key == r.key) return r;
    ADD_FAILURE() << "no row " << key;
    // A reference has to be returned even for a missing key; the failure is already recorded, and
    // the first row only lets the caller go on.
    return textTable()[0];
}

} // namespace

TEST(TextTableTest, KeysInLookupOrder) {
    const std::vector<std::string> keys = {
        "Regular",
        "Vikings",
        "Kings",
        "Ninjas",
        "Pirates",
        "Hipsters",
        "Christmas",
        "Winter",
        "Ball Lightning",
        "SWARM",
        "EPIDEMIC",
        "FLOOD",
        "LANDSLIDE",
        "EARTHQUAKE",
        "WIND",
        "FIRE",
        "HAIL",
        "EXCELLENT!",
        "HAVING FAN?",
        "Achievements",
        "Leaderboard",
        "Sign Out",
        "Game service",
        "Locked",
        "Unlocked",
        "No scores yet",
        "Smash %d eggs",
        "Beat level %d",
        "Start the wind",
        "Start a landslide",
        "Send the bee swarm",
        "Start an epidemic",
        "Start a flood",
        "Wear a costume",
        "Skip a level",
        "Reward in",
        "Disasters against evil eggs",
        "Data Protection Consent",
        "YES, I AGREE",
        "NEXT LEVEL",
        "BUY",
        "Not enough\nmoney",
        "Confirm you\npurchase",
        "If you stuck\non a level\nUSE 'NEXT LEVEL'",
        "We care about your privacy and data security. We keep this app free by showing ads.",
        "Can we continue to use your data to tailor ads for you?",
        "Our partners will collect data and use a unique identifier on your device to show you "
        "ads.",
        "Learn how our partners collect and use data:",
        "Life is good",
        "Hmm, the dinosaurs are multiplying",
        "Wow, lot of them!",
        "STOP!!!",
        "Note: after egg is smashed, bees choose the nearest egg to attack",
        "Hint: Click on flood button again to stop the disaster",
        "Choose a disaster, then tap the scene!",
        "Loading...",
        "NEW LEVELS AND DISASTERS",
        "Quit the game?",
        "Clear all progress?",
        "COMING SOON!",
        "Next Levels",
        "Previous Levels",
        "Check out funny game",
        "WATCH A VIDEO",
        "BAG OF COINS",
        "FREE"};
    ASSERT_EQ(keys.size(), textTable().size());
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_NE(textTable()[i].key, nullptr) << "row " << i + 1;
        EXPECT_EQ(keys[i], textTable()[i].key) << "row " << i + 1;
        for (size_t c = 0; c < kTextColumns; ++c)
            EXPECT_NE(textTable()[i].text[c], nullptr) << "row " << i + 1 << " column " << c;
    }
}

// Every language is complete: no cell is empty or still English, except the cells where the
// game itself keeps the English word or hides the text.
TEST(TextTableTest, EveryLanguageTranslated) {
    // Cells allowed to match the English text or the key. French "EXCELLENT!" differs from the
    // English column, which says "EGGCELLENT!", but it would fail the comparison with the key.
    const std::set<std::pair<TextColumn, std::string>> keptEnglish = {
        {TextColumn::Portuguese, "Regular"},
        {TextColumn::French, "EXCELLENT!"},
    };
    const std::string bees = "Note: after egg is smashed, bees choose the nearest egg to attack";
    // These must be exactly empty, and are kept apart from `keptEnglish`, whose cells must hold a
    // text.
    std::set<std::pair<TextColumn, std::string>> hidden;
    for (auto c : {TextColumn::Japanese, TextColumn::Chinese, TextColumn::Korean}) {
        hidden.insert({c, "NEW LEVELS AND DISASTERS"});
        hidden.insert({c, bees});
    }
    for (const auto& r : textTable()) {
        const std::string english = r.in(TextColumn::English);
        for (auto c : kTranslated) {
            const std::string text = r.in(c);
            const auto cell = std::make_pair(c, std::string(r.key));
            SCOPED_TRACE("key \"" + std::string(r.key) + "\", column " +
                         std::to_string(static_cast<int>(c)));
            if (hidden.count(cell)) {
                EXPECT_EQ(text, "");
                continue;
            }
            EXPECT_FALSE(text.empty());
            if (keptEnglish.count(cell)) continue;
            // Both comparisons ignore ASCII case, since key and English text often differ only
            // there: "FEUER" passes for "FIRE", while "fire" or "Fire" would be caught. The key is
            // compared as well because some English texts are reworded.
            EXPECT_NE(lowerAscii(text), lowerAscii(english)) << "English text left: " << text;
            EXPECT_NE(lowerAscii(text), lowerAscii(r.key)) << "key left: " << text;
        }
    }
}

TEST(TextTableTest, EnglishAndFallbackColumns) {
    const std::string bees = "Note: after egg is smashed, bees choose the nearest egg to attack";
    // Only the rows whose English text differs from the key; for the others the key itself is the
    // English text.
    const std::vector<std::pair<std::string, std::string>> changed = {
        {"SWARM", "Swarm"},
        {"EPIDEMIC", "Epidemic"},
        {"FLOOD", "Flood"},
        {"LANDSLIDE", "Landslide"},
        {"EARTHQUAKE", "Earthquake"},
        {"WIND", "Wind"},
        {"FIRE", "Fire"},
        {"HAIL", "Hail"},
        {"EXCELLENT!", "EGGCELLENT!"},
        {"Hmm, the dinosaurs are multiplying", "Hmm, the dinosaurs are multiplying..."},
        {bees, "Note: after an egg was smashed, bees choose nearest egg to attack"},
        {"Check out funny game",
         "Check out this a brain-busting game! Use disasters and smash evil eggs!"},
    };
    for (const auto& r : textTable()) {
        std::string english = r.key;
        for (const auto& [k, t] : changed)
            if (k == r.key) english = t;
        EXPECT_EQ(r.in(TextColumn::English), english) << r.key;
        // The fallback column follows English, rewordings included: "EXCELLENT!" gives
        // "EGGCELLENT!" there too. The bees note is the exception and keeps its key.
        EXPECT_EQ(r.in(TextColumn::Fallback), r.key == bees ? bees : english) << r.key;
    }
}

// The rows whose texts the game fixes in every language.
TEST(TextTableTest, FixedRows) {
    struct Case {
        const char* key;
        std::vector<const char*> texts; // Japanese .. Russian
    };
    const std::vector<Case> cases = {
        {"Regular",
         {"普通", "默認", "기본", "Regular", "Simple", "Einfach", "Regolare", "Ordinaire",
          "Обычные"}},
        {"FIRE", {"火災", "火災", "화재", "FOGO", "FUEGO", "FEUER", "FUOCO", "FEU", "Пожар"}},
        {"EXCELLENT!",
         {"素晴らしい！", "太棒了", "훌륭합니다!", "EXCELENTE!", "¡EXCELENTE!", "AUSGEZEICHNET!",
          "ECCELLENTE!", "EXCELLENT!", "ОТЛИЧНО!"}},
        {"NEXT LEVEL",
         {"次のレベル", "下一個水平", "다음 레벨", "PRÓXIMO NÍVEL", "SIGUIENTE NIVEL",
          "NÄCHSTE EBENE", "LIVELLO SUCCESSIVO", "NIVEAU SUIVANT", "СЛЕДУЮЩИЙ УРОВЕНЬ"}},
        {"NEW LEVELS AND DISASTERS",
         {"", "", "", "NOVOS NÍVEIS E DESASTRES", "NUEVOS NIVELES Y DESASTRES",
          "NEUE LEVELS UND DESASTERS", "NUOVI LIVELLI E DISASTRE",
          "NOUVEAUX NIVEAUX ET CATASTROPHES", "НОВЫЕ УРОВНИ И КАТАСТРОФЫ"}},
        {"COMING SOON!",
         {"新しいレベルと大惨事はもうすぐ公開されますよ。", "新的水平和災害即將來臨",
          "새로운 레벨와 재해가 곧 나타날 것입니다!", "EM BREVE!", "¡PRÓXIMAMENTE!", "DEMNÄCHST!",
          "PROSSIMAMENTE!", "ARRIVE BIENTÔT!", "СКОРО БУДУТ!"}},
        {"Loading...",
         {"読み込み中...", "正在下載……", "로드 중 ...", "Carregando...", "Cargando...",
          "Wird geladen...", "Caricamento in corso...", "Chargement...", "Загрузка..."}},
    };
    // Pairs `texts[i]` with `kTranslated[i]`, so each case must list nine texts in that order; an
    // empty one stands for a hidden text.
    for (const auto& c : cases)
        for (size_t i = 0; i < std::size(kTranslated); ++i)
            EXPECT_STREQ(row(c.key).in(kTranslated[i]), c.texts[i]) << c.key << " column " << i;
}

TEST(TextTableTest, LatinDisasterNamesInCapitals) {
    const TextColumn latin[] = {TextColumn::Portuguese, TextColumn::Spanish, TextColumn::German,
                                TextColumn::Italian, TextColumn::French};
    // Rows 8 to 16, counted from 0, run from "Ball Lightning" to "HAIL"; a row inserted above them
    // would shift this range.
    for (size_t i = 8; i < 17; ++i)
        for (auto c : latin) {
            const std::string text = textTable()[i].in(c);
            EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                     [](unsigned char ch) { return std::islower(ch); }))
                << textTable()[i].key << ": " << text;
        }
}

// The walk re-reads its running text, so a text equal to a later key would be translated twice.
TEST(TextTableTest, NoTextIsALaterKey) {
    const auto& t = textTable();
    // `j` starts after `i` because the walk has already passed the earlier keys. Case counts here:
    // "FIRE" becomes "Fire" in English, which is no key.
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t c = 0; c < kTextColumns; ++c)
            for (size_t j = i + 1; j < t.size(); ++j)
                EXPECT_STRNE(t[i].text[c], t[j].key) << "row " << i + 1 << " column " << c;
}

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The C++ string literal's value, for the escapes the game's texts use.
std::string unescape(const std::string& lit) {
    std::string out;
    for (size_t i = 0; i < lit.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is copied as it is.
        if (lit[i] != '\\' || i + 1 == lit.size()) {
            out += lit[i];
            continue;
        }
        const char c = lit[++i];
        // An escaped n or t becomes a newline or a tab; other escapes yield the escaped character
        // itself, such as a quote.
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// Adjacent literals ("a" "b") joined, as the compiler does.
std::string joinedLiterals(const std::string& code) {
    // A backslash is taken together with the character after it, so an escaped quote does not end
    // the literal.
    static const std::regex lit(R"re("((?:[^"\\]|\\.)*)")re");
    std::string out;
    for (std::sregex_iterator it(code.begin(), code.end(), lit), end; it != end; ++it)
        out += unescape((*it)[1].str());
    return out;
}

// Where a text is asked for, and the key it asks with.
struct Use {
    // Shown in failure messages only: a file, with the constant's name if one was used, or a path
    // through a template.
    std::string where;
    std::string key;
};

// Every key the game's code passes to the lookup: literals in the call, and named text
// constants (`constexpr const char* kName = "..."`) from any file. Keys that only exist at run
// time (a label's own text, a template field) are covered by the templates below.
std::vector<Use> keysInCode() {
    const fs::path root = fs::path(TD_SOURCE_DIR) / "game";
    std::map<std::string, std::string> constants;
    std::vector<std::pair<fs::path, std::string>> files;
    // Group 1 is the constant's name, group 2 one or more adjacent literals up to the semicolon.
    static const std::regex constant(
        R"re(constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);)re");
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        if (e.path().parent_path().filename() == "text_sound") continue; // the table itself
        files.emplace_back(e.path(), readFile(e.path()));
        // Valid for this pass only: the next `emplace_back` may move the strings.
        const std::string& code = files.back().second;
        for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it)
            constants[(*it)[1].str()] = joinedLiterals((*it)[2].str());
    }
    // Calls are searched only now that the constants of all scanned files are known, as a call may
    // come before the definition in the walk.
    std::vector<Use> uses;
    static const std::regex word(R"(\b[A-Za-z_]\w*\b)");
    for (const auto& [path, code] : files) {
        const std::string where = fs::relative(path, TD_SOURCE_DIR).string();
        for (size_t at = code.find("GetText("); at != std::string::npos;
             at = code.find("GetText(", at + 1)) {
            // The argument, up to the matching parenthesis.
            size_t i = at + 8;
            // Starts at 1 for the parenthesis that ends "GetText(".
            int depth = 1;
            bool inString = false;
            for (; i < code.size() && depth > 0; ++i) {
                const char c = code[i];
                if (inString) {
                    // Skips the escaped character; otherwise an escaped quote would seem to close
                    // the string, and a parenthesis in the text would be counted.
                    if (c == '\\')
                        ++i;
                    else if (c == '"')
                        inString = false;
                } else if (c == '"') {
                    inString = true;
                } else if (c == '(') {
                    ++depth;
                } else if (c == ')') {
                    --depth;
                }
            }
            // `i` has moved one past the closing parenthesis. For `GetText("FIRE")` at 0 it ends
            // at 15, so 6 characters from position 8 are taken: the literal with its quotes.
            const std::string arg = code.substr(at + 8, i - 1 - (at + 8));
            static const std::regex lit(R"re("((?:[^"\\]|\\.)*)")re");
            // Takes each literal as a key of its own, so both branches of a conditional argument
            // are recorded.
            for (std::sregex_iterator it(arg.begin(), arg.end(), lit), end; it != end; ++it)
                uses.push_back({where, unescape((*it)[1].str())});
            // Blanks the literals so that a word inside a text is not mistaken for a constant's
            // name.
            const std::string bare = std::regex_replace(arg, lit, " ");
            for (std::sregex_iterator it(bare.begin(), bare.end(), word), end; it != end; ++it)
                if (auto c = constants.find(it->str()); c != constants.end())
                    uses.push_back({where + " (" + c->first + ")", c->second});
        }
    }
    return uses;
}

// Returns a pointer into `obj`, so it is good only while that document lives; the first component
// of the type wins and null means there is none.
const nlohmann::json* componentOf(const nlohmann::json& obj, const std::string& type) {
    if (!obj.contains("components")) return nullptr;
    for (const auto& c : obj["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The first of the two component types that has fields decides. An object without one gives an
// empty key, which the table test then reports as unknown.
std::string textOf(const nlohmann::json& obj) {
    for (const char* type : {"UILabel", "TextRenderer"})
        if (const auto* c = componentOf(obj, type); c && c->contains("fields"))
            return (*c)["fields"].value("text", "");
    return "";
}

// Every text the templates hand to the lookup: labels carrying the translator, the wardrobe
// cards' names and the disaster icons' names.
void keysInTemplate(const nlohmann::json& obj, const std::string& where, bool onWardrobeCard,
                    std::vector<Use>& uses) {
    const std::string here = where + "/" + obj.value("name", "?");
    if (componentOf(obj, "ClassLocalizeText") ||
        (onWardrobeCard && obj.value("name", "") == "textName"))
        uses.push_back({here, textOf(obj)});
    // The empty array as default lets an object without components pass through the loop; the
    // children below are read the same way.
    for (const auto& c : obj.value("components", nlohmann::json::array()))
        if (c.contains("fields") && c["fields"].contains("nameDisaster"))
            uses.push_back({here + " nameDisaster", c["fields"].value("nameDisaster", "")});
    // Holds for direct children only, since each level computes it anew: a "textName" deeper
    // inside a card is not taken unless it carries the translator.
    const bool card = componentOf(obj, "ClassIconSliderWardrobe") != nullptr;
    for (const auto& child : obj.value("children", nlohmann::json::array()))
        keysInTemplate(child, here, card, uses);
}

std::vector<Use> keysInTemplates() {
    std::vector<Use> uses;
    const fs::path root = fs::path(TD_SOURCE_DIR) / "content" / "templates";
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        // The last argument turns exceptions off, so broken JSON comes back as a discarded value.
        const auto doc = nlohmann::json::parse(readFile(e.path()), nullptr, false);
        if (doc.is_discarded()) continue; // the content check reports broken files
        keysInTemplate(doc, fs::relative(e.path(), root).string(), false, uses);
    }
    return uses;
}

} // namespace

// A text the game shows through the lookup but the table lacks would stay English in every
// language: each key the code and the templates ask for is a row with a text in every column
// (empty only where a language hides that text on purpose).
TEST(TextTableTest, EveryKeyTheGameUsesIsInTheTable) {
    std::vector<Use> uses = keysInCode();
    // Counted apart because each scan has its own minimum below: one that finds nothing must not
    // hide behind the other.
    const size_t fromCode = uses.size();
    for (auto& u : keysInTemplates())
        uses.push_back(std::move(u));
    // The scan found the lookups it must find, so a broken scan cannot pass.
    EXPECT_GE(fromCode, 8u);
    EXPECT_GE(uses.size() - fromCode, 30u);
    const std::set<std::string> hiddenSomewhere = {
        "NEW LEVELS AND DISASTERS",
        "Note: after egg is smashed, bees choose the nearest egg to attack"};
    for (const Use& u : uses) {
        const TextRow* found = nullptr;
        for (const auto& r : textTable())
            if (u.key == r.key) found = &r;
        if (!found) {
            ADD_FAILURE() << u.where << ": \"" << u.key << "\" is not a key of the text table";
            continue;
        }
        for (size_t c = 0; c < kTextColumns; ++c) {
            ASSERT_NE(found->text[c], nullptr) << u.key;
            // An empty text is accepted here in any column for these keys;
            // `EveryLanguageTranslated` checks which columns may have it.
            if (!hiddenSomewhere.count(u.key)) {
                EXPECT_STRNE(found->text[c], "") << u.where << ": \"" << u.key << "\" column " << c;
            }
        }
    }
}

TEST_F(LocalizeTextTest, ColumnBySystemLanguage) {
    // Names are matched exactly and by case: "ChineseTraditional" and "ChineseSimplified" share a
    // column, while "russian" falls back like an unsupported language.
    const std::vector<std::pair<std::string, TextColumn>> cases = {
        {"English", TextColumn::English},
        {"Japanese", TextColumn::Japanese},
        {"Chinese", TextColumn::Chinese},
        {"ChineseSimplified", TextColumn::Chinese},
        {"ChineseTraditional", TextColumn::Chinese},
        {"Korean", TextColumn::Korean},
        {"Portuguese", TextColumn::Portuguese},
        {"Spanish", TextColumn::Spanish},
        {"German", TextColumn::German},
        {"Italian", TextColumn::Italian},
        {"French", TextColumn::French},
        {"Russian", TextColumn::Russian},
        {"Dutch", TextColumn::Fallback},
        {"Unknown", TextColumn::Fallback},
        {"russian", TextColumn::Fallback},
        {"", TextColumn::Fallback},
    };
    for (const auto& [lang, column] : cases) {
        language = lang;
        EXPECT_EQ(ClassLocalizeText::CurrentColumn(), column) << lang;
    }
}

TEST_F(LocalizeTextTest, Lookups) {
    const std::string bees = "Note: after egg is smashed, bees choose the nearest egg to attack";
    struct Case {
        const char* lang;
        std::string key;
        std::string expected;
    };
    // A key must match whole: in German "FIRE" is translated, but "Fire", "fire" and, in Spanish,
    // a key with a trailing space come back unchanged. A hidden text gives an empty string, not
    // the key.
    const std::vector<Case> cases = {
        {"Japanese", "NEW LEVELS AND DISASTERS", ""},
        {"Korean", bees, ""},
        {"Dutch", "EXCELLENT!", "EGGCELLENT!"},
        {"Dutch", bees, bees},
        {"English", bees, "Note: after an egg was smashed, bees choose nearest egg to attack"},
        {"English", "FIRE", "Fire"},
        {"English", "Fire", "Fire"},
        {"German", "FIRE", "FEUER"},
        {"German", "Fire", "Fire"},
        {"German", "fire", "fire"},
        {"ChineseSimplified", "Loading...", "正在下載……"},
        {"Russian", "Not enough\nmoney", "Недостаточно\nденег"},
        {"Russian", "Not enough money", "Not enough money"},
        {"French", "EXCELLENT!", "EXCELLENT!"},
        {"Spanish", "EXCELLENT! ", "EXCELLENT! "},
    };
    for (const auto& c : cases) {
        language = c.lang;
        EXPECT_EQ(ClassLocalizeText::GetText(c.key), c.expected) << c.lang << " / " << c.key;
    }
}

TEST_F(LocalizeTextTest, UnknownKeyUnchangedInEveryLanguage) {
    for (const char* lang : {"English", "Japanese", "Chinese", "Korean", "Portuguese", "Spanish",
                             "German", "Italian", "French", "Russian", "Dutch"}) {
        language = lang;
        // "Achievement" is one letter short of a real key, which rules out matching by prefix.
        for (const std::string key : {"No such text", "", "L-12", "Achievement"})
            EXPECT_EQ(ClassLocalizeText::GetText(key), key) << lang;
    }
}

TEST_F(LocalizeTextTest, ShareText) {
    language = "Russian";
    EXPECT_EQ(ClassLocalizeTextShare::GetText("Check out funny game"),
              "Зацени эту головоломку! Используй катастрофы и разбивай злые яйца!");
    // The table has "FIRE", yet sharing returns it untouched, so this lookup is not the general
    // one.
    EXPECT_EQ(ClassLocalizeTextShare::GetText("FIRE"), "FIRE");
    language = "Dutch";
    EXPECT_EQ(ClassLocalizeTextShare::GetText("Check out funny game"),
              "Check out this a brain-busting game! Use disasters and smash evil eggs!");
}

TEST(LocalizeTextDeviceTest, LanguageFromTheDevice) {
    // No language source is set in this test, so the lookup asks the device. "pt_BR" picks
    // Portuguese in spite of its region, and "nl" has no column and falls back.
    engine::Device::setLanguageOverride("pt_BR");
    EXPECT_EQ(ClassLocalizeText::GetText("FIRE"), "FOGO");
    engine::Device::setLanguageOverride("zh-Hant");
    EXPECT_EQ(ClassLocalizeText::GetText("FIRE"), "火災");
    engine::Device::setLanguageOverride("nl");
    EXPECT_EQ(ClassLocalizeText::GetText("EXCELLENT!"), "EGGCELLENT!");
    engine::Device::setLanguageOverride("");
}

namespace {

struct LabelTest : LocalizeTextTest {
    engine::Engine eng;
    engine::UILabel* label(const char* text, const char* name = "label") {
        auto* l = eng.createObject(name)->addComponent<engine::UILabel>();
        l->text = text;
        return l;
    }
    ClassLocalizeText* translator(engine::GameObject* on, bool isChangeFont = false) {
        auto* t = on->addComponent<ClassLocalizeText>();
        // Set before the first frame, as the font is chosen when the component starts.
        t->isChangeFont = isChangeFont;
        return t;
    }
};

} // namespace

TEST_F(LabelTest, TranslatesItsLabelOnceWhenItStarts) {
    language = "German";
    engine::UILabel* own = label("FIRE");
    translator(own->gameObject());
    engine::UILabel* other = label("Loading...", "other");
    auto* t = translator(eng.createObject("translator"));
    // With `textField` set the translator works on a label elsewhere; the first one has none and
    // uses the label on its own object.
    t->textField = other;
    EXPECT_EQ(own->text, "FIRE") << "not before it starts";
    eng.runFrames(1);
    EXPECT_EQ(own->text, "FEUER");
    EXPECT_EQ(other->text, "Wird geladen...");
    // Putting the key back shows whether later frames translate again.
    own->text = "FIRE";
    eng.runFrames(2);
    EXPECT_EQ(own->text, "FIRE") << "translated at start only";

    // Nothing to translate: reported, no crash.
    translator(eng.createObject("bare"));
    eng.runFrames(1);
}

TEST_F(LabelTest, PortugueseFontOnlyWhereAsked) {
    struct Case {
        const char* lang;
        bool isChangeFont;
        bool changed;
    };
    // Language and flag must both agree: only the first case changes the font, bringing size 28
    // and maximum 60 both to 40. Spanish with the flag keeps all three values.
    for (const Case& c : {Case{"Portuguese", true, true}, Case{"Portuguese", false, false},
                          Case{"Spanish", true, false}}) {
        language = c.lang;
        engine::UILabel* l = label("NEXT LEVEL");
        l->fontSize = 28;
        l->maxSize = 60;
        const std::string font = l->font;
        translator(l->gameObject(), c.isChangeFont);
        eng.runFrames(1);
        SCOPED_TRACE(std::string(c.lang) + (c.isChangeFont ? " with" : " without"));
        EXPECT_EQ(l->font, c.changed ? "League Spartan SemiBold" : font);
        EXPECT_EQ(l->fontSize, c.changed ? 40 : 28);
        EXPECT_EQ(l->maxSize, c.changed ? 40 : 60);
    }
    // The stand-in font is installed and covers Portuguese.
    EXPECT_NE(engine::text::findFont(ClassLocalizeText::FontFamilyOf("coolvetica"), "NÍVEL")
                  .file.find("LeagueSpartan"),
              std::string::npos);
}

TEST_F(LocalizeTextTest, NoTextSwitch) {
    language = "Russian";
    // The flag is static, so it is set back below; left on, it would empty the lookups of later
    // tests.
    ClassFlags::IsNoText = true;
    EXPECT_EQ(ClassLocalizeText::GetText("FIRE"), "");
    EXPECT_EQ(ClassLocalizeText::GetText("No such text"), "");
    // Sharing ignores the switch: the invitation is never empty.
    EXPECT_EQ(ClassLocalizeTextShare::GetText("Check out funny game"),
              "Зацени эту головоломку! Используй катастрофы и разбивай злые яйца!");
    EXPECT_EQ(ClassLocalizeTextShare::GetText("FIRE"), "FIRE");
    ClassFlags::IsNoText = false;
    EXPECT_EQ(ClassLocalizeText::GetText("FIRE"), "Пожар");
}
