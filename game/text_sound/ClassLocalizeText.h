#pragma once
// Texts by their English key for the device's language, and the component that translates
// the label it sits on when it starts.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/text_sound/TextTable.h"

namespace engine {
class UILabel;
}

class ClassLocalizeText : public engine::Component {
public:
    // The text for the system language, or `key` itself when the table has no such key; the
    // empty text while the no-text switch (ClassFlags::IsNoText) is on.
    static std::string GetText(const std::string& key);

    // The column a system language name reads from ("Dutch" and the like: Fallback).
    static TextColumn ColumnFor(std::string_view systemLanguage);
    // The table walk for one column, without the no-text switch.
    static std::string TextIn(const std::string& key, TextColumn column);
    static TextColumn CurrentColumn();

    // Where the system language comes from; tests inject their own. An empty function
    // restores the device's.
    static void SetLanguageSource(std::function<std::string()> source);
    static std::string SystemLanguage();

    // The installed font family that stands in for a font resource name ("coolvetica").
    static std::string FontFamilyOf(const std::string& nameFont);

    void start() override;

    engine::Ref<engine::UILabel> textField; // none: the label on this object
    bool isChangeFont = false;              // change the font for Portuguese
    std::string nameFontChange = "coolvetica";
    int sizeFontChanged = 40; // font size and best-fit maximum for Portuguese
};

class ClassLocalizeTextShare {
public:
    // The invitation sentence for "Check out funny game"; any other key comes back as it is.
    // Deliberately ignores the no-text switch: a shared message must never be empty.
    static std::string GetText(const std::string& key);
};
