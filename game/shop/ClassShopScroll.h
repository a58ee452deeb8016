#pragma once
// The shop's carousel. So far only the lock that an open dialog sets so that the carousel
// ignores the pointer behind it.
// TODO(shop): the carousel itself.
#include "game/progress/StoreKeys.h"

class ClassShopScroll : public ClassShopScrollKeys {
public:
    static inline bool IsLockMove = false;
};
