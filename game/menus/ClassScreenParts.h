#pragma once
// Small pieces that menu and selector screens share: background tiles that hold their
// picture only while on screen, pictures chosen by device class, the kids-only text and the
// credits' canvas.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class UIImage;
} // namespace engine

class ClassBaseFonSelector : public engine::Component {
public:
    static constexpr float kHeightMargin = 1.6f;
    static constexpr const char* kFolder = "FonsSelector/";
    // Lets go of every loaded picture that nothing shows any more.
    static void ReleaseUnusedPictures();

    void awake() override;
    void start() override;
    void update() override;

    engine::Vec2 worldScreenSize;
    std::string nameFon;
    float heightFon = 0;
    bool isActive = false;
    std::shared_ptr<engine::Sprite> picFon;
    engine::Ref<engine::UIImage> componentImage;
};

class ClassBaseAutoselectImage : public engine::Component {
public:
    void awake() override;
    engine::Ref<engine::UIImage> ImageAutoSelect; // none: the image on this object
    std::string folder;
};

class ClassTextKids : public engine::Component {
public:
    void start() override;
};

class ClassCreditsCanvasMenu : public engine::Component {
public:
    void awake() override;
    void onClickMenu();
};
