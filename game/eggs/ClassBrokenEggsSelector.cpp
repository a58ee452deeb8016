/*
 * Writes the number of broken eggs into both labels once, at start, or switches the whole object
 * off when it is zero; a later change of the number is not picked up.
 */
#include "game/eggs/ClassBrokenEggsSelector.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/eggs/Egg.h"

TD_COMPONENT(ClassBrokenEggsSelector, Component) {
    f.field("countBroken", &ClassBrokenEggsSelector::countBroken);
    f.field("countBrokenFon", &ClassBrokenEggsSelector::countBrokenFon);
}

void ClassBrokenEggsSelector::start() {
    const int broken = Egg::GetCountBroken();
    if (broken == 0) {
        gameObject()->setActive(false);
        return;
    }
    for (auto* l : {countBroken.get(), countBrokenFon.get()})
        if (l) l->text = std::to_string(broken);
}
