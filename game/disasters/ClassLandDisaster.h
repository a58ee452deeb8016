#pragma once
// The landslide icon: selected, a knife as tall as the ground piece under the pointer follows
// the pointer along it; the release cuts the piece there, a gap as wide as the knife, and the
// disaster is over once the two new pieces stand.
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/disasters/ClassBaseIconDisaster.h"

class ClassGroundRazlom;

class ClassLandDisaster : public ClassBaseIconDisaster {
public:
    static constexpr std::string_view NOZH_SHOW = "NOZH_SHOW"; // never posted
    static inline engine::Ref<engine::GameObject> cloneNozh;
    static inline float nozhHalfWidth = 0;

    void start() override;
    void setActivate() override;
    void setStartDisaster(bool isStartTimer, int timeWork) override;
    void setDeactivate() override;
    void stop() override;
    void destroy() override;
    virtual void changeGround(engine::GameObject* g);

    void downGround(NotificationCenter::Arg);
    void enterGround(NotificationCenter::Arg);
    void exitGround(NotificationCenter::Arg);
    void overGround(NotificationCenter::Arg);
    void upGround(NotificationCenter::Arg);
    void razlomHasCreated(NotificationCenter::Arg);
    void moveNozh();
    void showNozh();
    void hideNozh();
    void removeListeners();

    engine::TemplateRef nozh;
    engine::Ref<engine::GameObject> curGround;
    bool isNozhVisible = false;

    static constexpr int kTimeWork = 10;

private:
    void destroyNozh();
    engine::Vec2 nozhHalfSize() const;
};

// The knife shape drawn over the ground piece while a cut is aimed.
class ClassNozhRazlom : public ClassBaseGameObject {};
