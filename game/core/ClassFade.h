#pragma once
// The fade picture set: the full-screen black picture whose alpha is the fade, the waiting
// picture shown while a scene loads, and the maker's logo shown only while the first scene
// ("Preloader") fades out. Its object survives scene changes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class UIImage;
}

class ClassFade : public engine::Component {
public:
    void awake() override;

    void setAlpha(float aAlpha);
    void startAction();         // black on, transparent
    void showClock();           // opaque; the logo on the first scene, the clock otherwise
    void startPicBlackActive(); // black on, alpha as it is
    void hideClock();
    void endAction();

    engine::Ref<engine::UIImage> picBlack;
    engine::Ref<engine::GameObject> picClock;
    engine::Ref<engine::GameObject> picTarvel;
};
