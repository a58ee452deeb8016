// The wardrobe buttons' "!" stays until the wardrobe was first opened; icon numbers name the
// costumes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/shop/ClassIconSliderWardrobe.h"

TEST(ClassExclamationBtnWardrobe, HiddenOnceTheWardrobeWasOpened) {
    // Each state gets its own engine and store, and is written before the object exists, so its
    // first frame already sees it.
    for (int was : {0, 1}) {
        engine::Engine eng;
        engine::Prefs::install(eng, engine::Prefs::openInMemory());
        engine::prefs().setInt(ClassShopScrollKeys::WARDROBE_SELECTED_WAS, was);
        engine::GameObject* o = eng.createObject("exclamation");
        o->addComponent<ClassExclamationBtnWardrobe>();
        eng.runFrames(1);
        EXPECT_EQ(o->activeSelf(), was == 0) << was;
    }
}

TEST(ClassIconSliderWardrobe, IconNumbersNameTheCostumes) {
    using K = ClassIconSliderWardrobeKeys;
    const char* byIcon[] = {K::DEFAULT, K::CHRISMAS, K::WINTER,  K::VIKINGS,
                            K::KING,    K::NINJAS,   K::PIRATES, K::FASHION};
    // Icon numbers start at 1 and the array at 0: icon 4 is `byIcon[3]`, the vikings.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ClassIconSliderWardrobe::NameForIcon(n), byIcon[n - 1]);
    // One below and one above the valid range give an empty name rather than a neighbour's.
    EXPECT_EQ(ClassIconSliderWardrobe::NameForIcon(0), "");
    EXPECT_EQ(ClassIconSliderWardrobe::NameForIcon(9), "");
}
