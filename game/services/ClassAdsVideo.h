#pragma once
// The local rewarded "video": a few seconds of the game's own art over the whole screen with a
// countdown and a close button. Watched to the end it pays; closed early (or torn down by a
// change of scene) it forfeits the reward. Either way the service is told once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
}

class ClassAdsVideo : public engine::Component {
public:
    static constexpr float kClipSeconds = 5.0f; // real time
    static constexpr float kBounce = 60;        // reference pixels
    static constexpr const char* kTemplate = "adsVideo";

    void awake() override;
    void update() override;
    void onDestroy() override;
    void clickClose();

    engine::Ref<engine::UILabel> countdown;
    std::vector<engine::Ref<engine::GameObject>> actors; // jump in turn

private:
    void end(bool watched);
    float shown_ = 0;
    bool ended_ = false;
    std::vector<float> homeY_;
};
