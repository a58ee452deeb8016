#pragma once
// The level selector's count of broken eggs, with its backing copy; hidden until the first
// egg is broken.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UILabel;
}

class ClassBrokenEggsSelector : public engine::Component {
public:
    void start() override;
    engine::Ref<engine::UILabel> countBroken, countBrokenFon;
};
