#pragma once
// The coin balance. One instance holds it for the whole run; every change is stored at once
// and announced on the bus.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EventNames.h"

// CHANGE_COUNT_COINS (from ClassCoinsEvents) is posted with the component after each store.
class ClassCoins : public engine::Component, public ClassCoinsEvents {
public:
    static constexpr const char* SAVE_COINS = "SAVE_COINS"; // store key

    // The instance; creates one (on an object that survives scene changes) when there is none.
    static ClassCoins* Instance();

    int getCoins() const { return coins; }
    void addCoins(int addValue);
    void setCoins(int value);
    // Never leaves the balance below 0.
    void dedCoins(int dedValue);

    void awake() override;
    void onDestroy() override;

    int coins = 0;

private:
    void store(int value);
    static engine::Ref<ClassCoins> m_instance;
};
