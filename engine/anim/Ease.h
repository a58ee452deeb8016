#pragma once
// Robert Penner's easing curves: map progress t in [0, 1] to eased progress.
#include <string>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring
};

float applyEase(Ease e, float t);
// "easeOutExpo", "OutExpo", "outExpo", "linear"...; false when the name is unknown.
bool parseEase(const std::string& name, Ease& out);

} // namespace engine
