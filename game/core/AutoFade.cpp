#include "game/core/AutoFade.h"

#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "game/core/ClassFade.h"
#include "game/core/ClassGameManager.h"
#include "game/core/NotificationCenter.h"
#include "game/progress/ClassBaseMenuSlider.h"
#include "game/progress/ClassIconLevel.h"

TD_COMPONENT(AutoFade, Component) {}

std::string AutoFade::NameLastLevel = "Menu";
int AutoFade::NumLastLevel = 1;
bool AutoFade::IsFading = false;
// Moves only with changes by index; fade() reads it when nameCurLevel is empty.
int AutoFade::m_LevelIndex = 0;
engine::Ref<AutoFade> AutoFade::m_Instance;

namespace {
constexpr const char* kAdsScene = "VestoAds";
constexpr const char* kFirstScene = "Preloader";
// After the input module has read the frame and the canvas has had its press, before any
// component's frame step reads the flag.
constexpr int kBackKeyHookOrder = 50;

bool onPreloader() {
    return engine::scenes().activeSceneName() == kFirstScene;
}
} // namespace

// awake() is what fills m_Instance, not this method. If the prefab cannot be made, both references
// stay empty and changes still run without a picture, because each later use checks them.
AutoFade* AutoFade::Instance() {
    if (auto* a = m_Instance.get()) return a;
    engine::GameObject* o = engine::Engine::current().createObject("AutoFade");
    auto* a = o->addComponent<AutoFade>();
    if (engine::GameObject* f = engine::instantiate("sliderFade")) {
        f->setSurvivesSceneChange(true);
        a->sliderFade = f;
        a->objClassFade = f->getComponentInChildren<ClassFade>();
        f->setActive(false);
    }
    return a;
}

void AutoFade::awake() {
    gameObject()->setSurvivesSceneChange(true);
    m_Instance = this;
    IsFading = false;
    engine::Input::install(engine());
    // The hook captures this, so onDestroy() has to remove it before the component goes away.
    backHook_ = engine().addHook(
        engine::Phase::Input, [this] { backKey(); }, kBackKeyHookOrder);
}

void AutoFade::onDestroy() {
    if (backHook_) engine().removeHook(backHook_);
    backHook_ = 0;
    // An instance that has already been replaced must leave the current one and its lock alone.
    if (m_Instance.get() == this) {
        m_Instance.reset();
        // A change that can no longer finish must not lock out the next one.
        IsFading = false;
    }
}

void AutoFade::LoadLevel(std::string aLevelName, float, float, engine::Color, bool, bool) {
    if (IsFading) return;
    auto& sm = engine::scenes();
    // The corrected name is checked before Instance() is called, so a refused request neither
    // creates the object nor takes the lock.
    const std::string target = GetCorrectedNameScene(aLevelName);
    if (sm.buildIndexOf(target) < 0) {
        // Refused before anything changes: the scene goes on with its listeners.
        engine::log::warn("no scene \"{}\" in the build list; staying", target);
        return;
    }
    AutoFade* self = Instance();
    IsFading = true;
    const std::string active = sm.activeSceneName();
    // Neither entering nor leaving the ads scene is recorded. Going from "Menu" to the ads scene
    // and on to another scene leaves the value as it was, so "back" does not lead to the ads.
    if (aLevelName != kAdsScene && active != kAdsScene) NameLastLevel = active;
    self->nameCurLevel = target;
    self->startFade();
}

void AutoFade::LoadLevelByInd(int aLevelIndex, float, float, engine::Color) {
    if (IsFading) return;
    if (!engine::scenes().hasSceneAt(aLevelIndex)) {
        engine::log::warn("no scene at build index {}; staying", aLevelIndex);
        return;
    }
    AutoFade* self = Instance();
    IsFading = true;
    self->nameCurLevel.clear();
    NumLastLevel = m_LevelIndex;
    m_LevelIndex = aLevelIndex;
    self->startFade();
}

void AutoFade::startFade() {
    // The outgoing scene hears nothing from here on.
    NotificationCenter::getI().clearCallbacks();
    IsFading = true;
    if (auto* f = sliderFade.get()) f->setActive(true);
    if (auto* c = objClassFade.get()) {
        if (onPreloader())
            c->startPicBlackActive();
        else
            c->startAction();
    }
    startRoutine(fade());
}

// Steps are counted in frames, not seconds. With a step of 0.07, t passes 1 on the 15th frame
// (1.05); then come 10 black frames and 15 more to go below 0, 40 in all. Both references are read
// again after each wait, since their objects may have gone meanwhile.
engine::Routine AutoFade::fade() {
    float t = 0;
    // Fading out.
    while (t < 1) {
        co_await engine::wait::endOfFrame();
        t += kStep;
        if (auto* c = objClassFade.get()) c->setAlpha(t);
        // First true on the 14th frame, at about 0.98, so the screen is fully black with the clock
        // up one frame before the load.
        if (t >= kShowClockAt) {
            if (auto* c = objClassFade.get()) {
                c->setAlpha(1);
                c->showClock();
            }
        }
    }
    // Loading.
    t = 1;
    // A scene left while paused would otherwise pass its zero time scale on to the next one.
    engine().time().timeScale = 1;
    auto& sm = engine::scenes();
    if (!nameCurLevel.empty())
        sm.loadScene(nameCurLevel);
    else
        sm.loadScene(m_LevelIndex);
    if (auto* f = sliderFade.get()) f->setActive(true);
    if (auto* c = objClassFade.get()) {
        c->startPicBlackActive();
        c->setAlpha(1);
        c->hideClock();
    }
    // Holding black.
    for (int pause = kHoldBlackFrames; pause > 0; --pause) {
        co_await engine::wait::endOfFrame();
        if (auto* c = objClassFade.get()) c->setAlpha(1);
    }
    // Fading in.
    while (t > 0) {
        co_await engine::wait::endOfFrame();
        t -= kStep;
        if (auto* c = objClassFade.get()) c->setAlpha(t > 0 ? t : 0);
    }
    // Released only once the picture is fully clear, so requests made during the fade-in are still
    // ignored.
    IsFading = false;
    if (auto* c = objClassFade.get()) c->endAction();
    if (auto* f = sliderFade.get()) f->setActive(false);
}

void AutoFade::backKey() {
    if (engine::Input::backKeyDown()) {
        // Over consecutive frames with the key down, nn goes 1, 2 and then stays at 100, so the
        // flag is true on the first frame only. A frame without the key resets nn and arms the
        // next press.
        if (++nn > 1) {
            ClassGameManager::IsBackBtnDownWas = false;
            nn = 100;
        } else {
            ClassGameManager::IsBackBtnDownWas = true;
        }
    } else {
        nn = 0;
        ClassGameManager::IsBackBtnDownWas = false;
    }
    if (!ClassGameManager::IsBackBtnDownWas || ClassGameManager::GetCountDialodWindows() == 0)
        return;
    // The cross-promotion panel does not exist in this game; the topmost sliding panel takes
    // the key once it has arrived.
    auto& list = ClassBaseMenuSlider::ArrBaseMenuSliders;
    if (list.empty()) return;
    ClassBaseMenuSlider* top = list.back();
    // A panel still sliding in or already closing ignores the press, and it is not kept for later.
    if (top->isStopedInCenterWas && !top->isStartClose) top->clickClose();
}

std::string AutoFade::GetCorrectedNameScene(const std::string& value) {
    if (value != "Selector") return value;
    auto& p = engine::prefs();
    // Either condition selects the second page: current level 101 gives "Selector_2", and so does
    // current level 100 once level 101 is ready to open. Level 100 without that gives
    // "Selector_1".
    const bool second = p.getInt(ClassIconLevel::NumCurrentLevel) > 100 ||
                        p.getInt(ClassIconLevel::NumLevelReadyForOpen) == 101;
    return value + (second ? "_2" : "_1");
}

void AutoFade::ResetForTests() {
    IsFading = false;
    NameLastLevel = "Menu";
    NumLastLevel = 1;
    m_LevelIndex = 0;
}
