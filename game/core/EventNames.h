#pragma once
// Every event name of the game, grouped by the class that owns the event. The owner inherits
// its group, so the names read as its own static text constants:
//
//   class ClassIconController : public ClassBaseGameObject, public ClassIconControllerEvents
//   ... NotificationCenter::getI().postNotification(ClassIconController::DISASTERS_COUNT_OVER);
//
// Keeping them in one header lets a listener name an event before its poster's folder exists.
// Names are plain texts compared by value; nothing else may be posted.
#include <string_view>

struct ClassLevelControllerEvents {
    static constexpr std::string_view EVENT_MOUSE_DOWN = "EVENT_MOUSE_DOWN";
    static constexpr std::string_view EVENT_MOUSE_UP = "EVENT_MOUSE_UP";
};

struct EggEvents {
    static constexpr std::string_view EGG_DIE = "EGG_DIE";
    static constexpr std::string_view EGG_MOUSE_DOWN = "EGG_MOUSE_DOWN";
    static constexpr std::string_view EGG_MOUSE_UP = "EGG_MOUSE_UP";
};

struct EggEpidemEvents {
    static constexpr std::string_view EGG_EPIDEM_SELECTED = "EGG_EPIDEM_SELECTED";
};

struct ClassBaseIconDisasterEvents {
    static constexpr std::string_view DISASTER_SELECTED = "DISASTER_SELECTED";
    static constexpr std::string_view DISASTER_UNSELECTED = "DISASTER_UNSELECTED";
    static constexpr std::string_view DISASTER_START = "DISASTER_START";
    static constexpr std::string_view DISASTER_OVER = "DISASTER_OVER";
    static constexpr std::string_view MOUSE_DOWN_HAPPENED = "MOUSE_DOWN_HAPPENED";
};

struct ClassIconControllerEvents {
    static constexpr std::string_view DISASTERS_COUNT_OVER = "DISASTERS_COUNT_OVER";
    static constexpr std::string_view DISASTER_ACTION_FINISHED = "DISASTER_ACTION_FINISHED";
};

struct ClassFireBallEvents {
    static constexpr std::string_view BALL_CREATED = "BALL_CREATED";
    static constexpr std::string_view BALL_START_GO = "BALL_START_GO";
    static constexpr std::string_view BALL_DESTROYED = "BALL_DESTROYED";
};

struct ClassWaterDisasterEvents {
    static constexpr std::string_view WATER_MAX = "WATER_MAX";
    static constexpr std::string_view WATER_OVER = "WATER_OVER";
};

struct ClassGroundEvents {
    static constexpr std::string_view MOUSE_DOWN = "MOUSE_DOWN";
    static constexpr std::string_view MOUSE_UP = "MOUSE_UP";
    static constexpr std::string_view MOUSE_ENTER = "MOUSE_ENTER";
    static constexpr std::string_view MOUSE_EXIT = "MOUSE_EXIT";
    static constexpr std::string_view MOUSE_OVER = "MOUSE_OVER";
};

struct ClassGroundRazlomEvents {
    static constexpr std::string_view CREATE_RAZLOM = "CREATE_RAZLOM";
};

struct ClassGroundSeismaEvents {
    static constexpr std::string_view SEISMA_OVER = "SEISMA_OVER";
};

struct ClassUleyEvents {
    static constexpr std::string_view COUNT_BEE_0 = "COUNT_BEE_0";
};

struct ClassPartGoEvents {
    static constexpr std::string_view PartGo_FINISH = "PartGo_FINISH";
};

struct ClassSliderYesNoEvents {
    static constexpr std::string_view CLICK_OK = "CLICK_OK";
    static constexpr std::string_view CLICK_CLOSE = "CLICK_CLOSE";
};

struct ClassCoinsEvents {
    static constexpr std::string_view CHANGE_COUNT_COINS = "CHANGE_COUNT_COINS";
};

// A button also posts its own `nameEvent` followed by BUTTON_DOWN, composed at run time.
struct ClassBaseButtonEvents {
    static constexpr std::string_view BUTTON_DOWN = "BUTTON_DOWN";
};
