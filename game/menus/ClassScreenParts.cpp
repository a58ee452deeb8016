/*
 * Manages pictures and small canvas parts for the menu and selector screens. A background tile
 * loads its picture when it comes near the view and drops it when it has moved well away, so a
 * long scrolling page holds few pictures at a time. The remaining parts do their work once: they
 * swap in a picture for the device, show a text by a flag, or lead back to the menu.
 */
#include "game/menus/ClassScreenParts.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"
#include "game/core/AutoFade.h"
#include "game/core/ClassFlags.h"
#include "game/core/ClassGameManager.h"

TD_COMPONENT(ClassBaseFonSelector, Component) {
    f.field("nameFon", &ClassBaseFonSelector::nameFon);
    f.field("heightFon", &ClassBaseFonSelector::heightFon);
}
TD_COMPONENT(ClassBaseAutoselectImage, Component) {
    f.field("ImageAutoSelect", &ClassBaseAutoselectImage::ImageAutoSelect);
    f.field("folder", &ClassBaseAutoselectImage::folder);
}
TD_COMPONENT(ClassTextKids, Component) {}
TD_COMPONENT(ClassCreditsCanvasMenu, Component) {}

void ClassBaseFonSelector::ReleaseUnusedPictures() {
    engine::Renderer* r = engine::Renderer::get();
    if (!r) return;
    // A use count of 1 means the cache itself is the last owner; a picture still held by a tile or
    // an image has more and stays.
    std::erase_if(r->spriteCache(), [](const auto& e) { return e.second.use_count() == 1; });
}

void ClassBaseFonSelector::awake() {
    // Replaced in awake so that update already loads the name meant for this device.
    nameFon = ClassGameManager::Instance().getRealNameImageForDevice(nameFon);
}

void ClassBaseFonSelector::start() {
    if (auto* cam = engine::Camera::main()) {
        // The world point of the screen's far corner serves as the half extents, which fits a
        // camera centred on the world origin.
        const engine::Vec3 w =
            cam->screenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()), 0});
        worldScreenSize = {w.x, w.y};
    }
    componentImage = gameObject()->getComponent<engine::UIImage>();
}

void ClassBaseFonSelector::update() {
    const float y = gameObject()->position().y;
    const float h = worldScreenSize.y;
    // With heightFon 16 the reach is 16 / 1.6 = 10, more than the half height of 8, so the picture
    // loads slightly early. If h is 5, the tile is off when y is below -15 or above 15.
    const bool off = y + heightFon / kHeightMargin < -h || h < y - heightFon / kHeightMargin;
    auto* image = componentImage.get();
    if (off) {
        if (!isActive) return;
        // The image and picFon must both let go before the cache is swept; a remaining owner would
        // keep the picture loaded.
        if (image) image->setSprite(nullptr);
        picFon.reset();
        ReleaseUnusedPictures();
        isActive = false;
        return;
    }
    if (isActive) return;
    // A missing picture leaves the image empty; the tile still counts as shown.
    picFon = engine::Sprite::load(kFolder + nameFon);
    if (image) image->setSprite(picFon);
    isActive = true;
}

void ClassBaseAutoselectImage::awake() {
    if (!ImageAutoSelect) ImageAutoSelect = gameObject()->getComponent<engine::UIImage>();
    auto* image = ImageAutoSelect.get();
    if (!image || image->sprite.empty()) return;
    std::string name = image->sprite.path;
    // Keeps what follows the last slash, so "a/b/sky" becomes "sky" and can be looked up in
    // folder.
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    const std::string path = folder + ClassGameManager::Instance().getRealNameImageForDevice(name);
    // If the device's picture cannot be loaded, the one set in the scene remains.
    if (auto s = engine::Sprite::load(path)) image->setSprite(s);
}

void ClassTextKids::start() {
    gameObject()->setActive(ClassFlags::IsKids);
}

void ClassCreditsCanvasMenu::awake() {
    onMessage("onClickMenu", [this] { onClickMenu(); });
}

void ClassCreditsCanvasMenu::onClickMenu() {
    AutoFade::LoadLevel("Menu", 0, 0, engine::Color::black());
}
