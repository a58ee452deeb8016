#pragma once
// Base of every pop-up panel. A panel joins the list of open panels when it is made and
// shrinks to nothing; a few frames later it pauses the game and slides from where it was laid
// out to the centre on real time, while its dark backdrop fades in. Closing slides it back,
// fades the backdrop out, resumes the game and destroys the panel's root.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ClassBaseGameObject.h"

namespace engine {
class AudioSource;
class UIImage;
} // namespace engine

class ClassBaseMenuSlider : public ClassBaseGameObject {
public:
    // Every panel that exists, in order of creation; the last is the topmost.
    static std::vector<ClassBaseMenuSlider*> ArrBaseMenuSliders;

    static constexpr float kPanelAlpha = 0.95f;     // backdrop when shown
    static constexpr float kPanelAlphaStep = 0.05f; // per frame
    static constexpr float kSpeedHide = 0.7f;       // seconds of the slide-out
    static constexpr float kVolumeSliderStart = 0.5f;
    static constexpr float kVolumeSliderOver = 0.25f;

    void awake() override; // creation step
    void start() override;
    void removeFirstIfOutOfScreen() override {}
    void update() override;
    void destroy() override;

    // Slot order after the base object's.
    virtual void creation();
    virtual void waitABit();
    virtual void clickClose();
    virtual void stopedInCenter();
    virtual void stopedInHome();

    // Plays the click sound on the panel's own source.
    void playClick(float volume = 1);

    engine::Vec3 centerPos;
    engine::Vec3 upPos;
    engine::Ref<engine::GameObject> mainParent; // tunable: destroyed when home
    engine::Ref<engine::GameObject> panel;      // tunable: the dark backdrop
    engine::Ref<engine::UIImage> panelRender;
    bool isChangingAlphaPanelToBlack = false;
    bool isChangingAlphaPanelTo0 = false;
    engine::Vec3 startScale;
    bool isWaitABitWas = false;
    bool isStopedInCenterWas = false;
    float speedShow = 0.7f;
    engine::ClipRef soundSliderStart, soundSliderOver, soundClick;
    engine::Ref<engine::AudioSource> audioSours;
    int timeWaitStart = 0;
    int timerStart = 6;
    bool isStartClose = false;

private:
    bool isListed_ = false;
    void setPanelAlpha(float a);
    float panelAlpha() const;
};
