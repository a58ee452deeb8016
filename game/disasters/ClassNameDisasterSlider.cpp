/*
 * Shows the selected disaster's localized name in two text renderers that move together. Instance
 * makes the banner once, and init sets its row and records where both texts rest. show relies on
 * those positions: it puts the texts back there, measures the name and shifts it clear of the icon
 * bar. hide also empties the texts, after which preferredWidth returns zero.
 */
#include "game/disasters/ClassNameDisasterSlider.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/render/TextRenderer.h"
#include "game/disasters/ClassIconController.h"
#include "game/text_sound/ClassLocalizeText.h"

using engine::Vec3;

engine::Ref<ClassNameDisasterSlider> ClassNameDisasterSlider::m_instance;

TD_COMPONENT(ClassNameDisasterSlider, ClassBaseGameObject) {
    f.field("textDisaster", &ClassNameDisasterSlider::textDisaster);
    f.field("textFon", &ClassNameDisasterSlider::textFon);
}

ClassNameDisasterSlider* ClassNameDisasterSlider::Instance() {
    if (m_instance) return m_instance.get();
    engine::GameObject* o = engine::instantiate("nameDisaterInGame");
    engine::GameObject* panel = o ? o->find("Canvas/panel") : nullptr;
    auto* banner = panel ? panel->getComponent<ClassNameDisasterSlider>() : nullptr;
    if (!banner) return nullptr;
    // Stored only once the panel's component is found, so after a null result the next call tries
    // again.
    m_instance = banner;
    banner->init();
    return banner;
}

void ClassNameDisasterSlider::init() {
    hide();
    // On the row of the icon bar, whatever the screen's shape.
    if (engine::Camera* cam = engine::Camera::main()) {
        // With the top edge at y = 5 the banner goes to y = 4.42; without a main camera it stays
        // where it was placed.
        const float top =
            cam->screenToWorldPoint(Vec3(0, static_cast<float>(engine::Screen::height()), 0)).y;
        Vec3 at = gameObject()->position();
        at.y = top - kBelowTop;
        gameObject()->setPosition(at);
    }
    // Recorded after the panel has moved, so texts placed under it are remembered on their final
    // row.
    if (auto* t = textDisaster.get()) startPosText1 = t->gameObject()->position();
    if (auto* t = textFon.get()) startPosText2 = t->gameObject()->position();
}

float ClassNameDisasterSlider::preferredWidth() const {
    const engine::TextRenderer* t = textDisaster.get();
    if (!t || t->text.empty()) return 0;
    const engine::Vec2 px = engine::text::measure(t->text, t->font, t->fontSize, 0);
    return px.x * t->characterSize * t->gameObject()->lossyScale().x;
}

void ClassNameDisasterSlider::show(const std::string& nameDisaster) {
    nameDisasterEnglish = nameDisaster;
    const std::string text = ClassLocalizeText::GetText(nameDisaster);
    const std::pair<engine::TextRenderer*, Vec3> texts[] = {{textDisaster.get(), startPosText1},
                                                            {textFon.get(), startPosText2}};
    // Going back to the recorded position undoes the shift left by an earlier long name.
    for (auto [t, at] : texts) {
        if (!t) continue;
        t->gameObject()->setPosition(at);
        t->setEnabled(true);
        t->text = text;
    }
    // The name is centred on x = 0; a long one would run into the bar, so it starts after it.
    const float left = -(preferredWidth() * 0.5f);
    // A name 8 wide has its left edge at -4; with the bar's edge at -3 both texts move right by 1
    // and the name starts at -3.
    const float right = ClassIconController::RightXIcons;
    if (right > left)
        for (auto [t, at] : texts)
            if (t) t->gameObject()->setPosition(at + Vec3(right - left, 0, 0));
}

void ClassNameDisasterSlider::hide() {
    for (auto* t : {textDisaster.get(), textFon.get()}) {
        if (!t) continue;
        t->setEnabled(false);
        t->text.clear();
    }
}
