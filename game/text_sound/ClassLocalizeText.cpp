#include "game/text_sound/ClassLocalizeText.h"

#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Device.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UI.h"
#include "game/core/ClassFlags.h"

TD_COMPONENT(ClassLocalizeText, Component) {
    f.field("textField", &ClassLocalizeText::textField);
    f.field("isChangeFont", &ClassLocalizeText::isChangeFont);
    f.field("nameFontChange", &ClassLocalizeText::nameFontChange);
    f.field("sizeFontChanged", &ClassLocalizeText::sizeFontChanged);
}

namespace {

std::function<std::string()>& languageSource() {
    static std::function<std::string()> source;
    return source;
}

} // namespace

TextColumn ClassLocalizeText::ColumnFor(std::string_view lang) {
    struct Entry {
        std::string_view name;
        TextColumn column;
    };
    static constexpr Entry kColumns[] = {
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
    };
    for (const auto& e : kColumns)
        if (e.name == lang) return e.column;
    return TextColumn::Fallback;
}

std::string ClassLocalizeText::TextIn(const std::string& key, TextColumn column) {
    // Each row compares against the running text, not the original key: a text equal to a
    // later key would be translated again (none of ours is; a test keeps it so).
    std::string t = key;
    for (const auto& row : textTable())
        if (t == row.key) t = row.in(column);
    return t;
}

void ClassLocalizeText::SetLanguageSource(std::function<std::string()> source) {
    languageSource() = std::move(source);
}

std::string ClassLocalizeText::SystemLanguage() {
    if (auto& source = languageSource()) return source();
    return engine::Device::systemLanguage();
}

TextColumn ClassLocalizeText::CurrentColumn() {
    return ColumnFor(SystemLanguage());
}

std::string ClassLocalizeText::GetText(const std::string& key) {
    if (ClassFlags::IsNoText) return "";
    return TextIn(key, CurrentColumn());
}

std::string ClassLocalizeTextShare::GetText(const std::string& key) {
    if (key != "Check out funny game") return key;
    return ClassLocalizeText::TextIn(key, ClassLocalizeText::CurrentColumn());
}

std::string ClassLocalizeText::FontFamilyOf(const std::string& nameFont) {
    // Coolvetica is not free to ship; League Spartan (Debian: fonts-league-spartan) is a
    // heavy geometric sans of the same spirit with every Portuguese accent. Any other name
    // is taken as an installed family.
    if (nameFont == "coolvetica") return "League Spartan SemiBold";
    return nameFont;
}

void ClassLocalizeText::start() {
    engine::UILabel* label = textField.get();
    if (!label) label = gameObject()->getComponent<engine::UILabel>();
    // A text in the world (the tutorial's hints) is translated the same way.
    if (!label) {
        if (auto* world = gameObject()->getComponent<engine::TextRenderer>()) {
            world->text = GetText(world->text);
            return;
        }
    }
    if (!label) {
        engine::log::warn("ClassLocalizeText on \"{}\": no text to translate (field "
                          "textField is empty and the object has no UILabel or TextRenderer)",
                          gameObject()->name());
        return;
    }
    label->text = GetText(label->text);
    if (isChangeFont && CurrentColumn() == TextColumn::Portuguese) {
        label->font = FontFamilyOf(nameFontChange);
        label->fontSize = sizeFontChanged;
        label->maxSize = sizeFontChanged;
    }
}
