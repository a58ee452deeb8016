#include "game/progress/ClassCoins.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/store/Prefs.h"
#include "game/core/NotificationCenter.h"

engine::Ref<ClassCoins> ClassCoins::m_instance;

TD_COMPONENT(ClassCoins, Component) {}

namespace {
// Sums past the int range saturate instead of wrapping into a negative balance.
int saturatingAdd(int a, int b) {
    long long s = static_cast<long long>(a) + b;
    if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}
} // namespace

ClassCoins* ClassCoins::Instance() {
    if (auto* c = m_instance.get()) return c;
    auto* obj = engine::Engine::current().createObject("ClassCoins");
    obj->setSurvivesSceneChange(true);
    return obj->addComponent<ClassCoins>();
}

void ClassCoins::awake() {
    // An instance placed by a scene takes over from the one made on demand.
    m_instance = this;
    coins = engine::prefs().getInt(SAVE_COINS, 0);
}

void ClassCoins::onDestroy() {
    if (m_instance.get() == this) m_instance.reset();
}

void ClassCoins::addCoins(int addValue) {
    store(saturatingAdd(coins, addValue));
}

void ClassCoins::setCoins(int value) {
    store(value);
}

void ClassCoins::dedCoins(int dedValue) {
    store(saturatingAdd(coins, dedValue == std::numeric_limits<int>::min()
                                   ? std::numeric_limits<int>::max()
                                   : -dedValue));
}

void ClassCoins::store(int value) {
    // The balance is never negative, whichever operation changed it.
    coins = value < 0 ? 0 : value;
    engine::prefs().setInt(SAVE_COINS, coins);
    NotificationCenter::getI().postNotification(CHANGE_COUNT_COINS, this);
}
