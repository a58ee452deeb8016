#pragma once
// The banner that names the selected disaster in the player's language, just right of the
// icon bar. One per level, made from the template "nameDisaterInGame" on first use.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class TextRenderer;
}

class ClassNameDisasterSlider : public ClassBaseGameObject {
public:
    static engine::Ref<ClassNameDisasterSlider> m_instance;
    // The banner, made on first use; null when its template cannot be placed.
    static ClassNameDisasterSlider* Instance();

    void init();
    void show(const std::string& nameDisaster);
    void hide();

    engine::Ref<engine::TextRenderer> textDisaster;
    engine::Ref<engine::TextRenderer> textFon;
    std::string nameDisasterEnglish;
    engine::Vec3 startPosText1;
    engine::Vec3 startPosText2;

    // The name's row below the screen's top: the middle of the icons.
    static constexpr float kBelowTop = 0.58f;

    // World width of the name as it is drawn now.
    float preferredWidth() const;
};
