/*
 * Gives the changeable switches their starting values: the two button switches on, the others off.
 */
#include "game/core/ClassFlags.h"

const std::string ClassFlags::version = std::string("v") + TD_VERSION;
bool ClassFlags::IsShowButtonSkip = true;
bool ClassFlags::IsShowButtonsSeeAds = true;
bool ClassFlags::IsDebugNextLevelVisible = false;
bool ClassFlags::IsNoText = false;
bool ClassFlags::IsShowDebug = false;
bool ClassFlags::IsOpenAllLevels = false;
