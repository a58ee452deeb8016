/*
 * Plays the clip by counting real time in update, bouncing the actors and finishing through end(),
 * which every way out of the clip shares.
 */
#include "game/services/ClassAdsVideo.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/services/LocalRewardedVideo.h"
#include "engine/ui/UI.h"
#include "game/text_sound/ClassLocalizeText.h"

TD_COMPONENT(ClassAdsVideo, Component) {
    f.field("countdown", &ClassAdsVideo::countdown);
    f.field("actors", &ClassAdsVideo::actors);
}

void ClassAdsVideo::awake() {
    onMessage("clickClose", [this] { clickClose(); });
}

void ClassAdsVideo::update() {
    if (ended_) return;
    // Resting heights are taken once, before any bounce moves the actors. An empty reference still
    // adds a 0 to keep the indices aligned.
    if (homeY_.empty())
        for (auto& a : actors)
            homeY_.push_back(a ? a->localPosition().y : 0);
    shown_ += engine().time().unscaledDeltaTime;
    const float left = kClipSeconds - shown_;
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when time is up.
    if (auto* l = countdown.get())
        l->text = ClassLocalizeText::GetText("Reward in") + " " +
                  std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left))));
    for (size_t i = 0; i < actors.size() && i < homeY_.size(); ++i)
        if (auto* a = actors[i].get()) {
            auto p = a->localPosition();
            // Each actor trails the one before by 0.7 radians, and the absolute sine keeps it at
            // or above its resting height.
            const float phase = shown_ * 3.0f - static_cast<float>(i) * 0.7f;
            p.y = homeY_[i] + kBounce * std::fabs(std::sin(phase));
            a->setLocalPosition(p);
        }
    if (left <= 0) {
        end(true);
        engine().destroy(gameObject());
    }
}

void ClassAdsVideo::clickClose() {
    if (ended_) return;
    end(false);
    engine().destroy(gameObject());
}

void ClassAdsVideo::onDestroy() {
    end(false);
}

// The first call decides the result: the end(false) from onDestroy after a full viewing is
// ignored.
void ClassAdsVideo::end(bool watched) {
    if (ended_) return;
    ended_ = true;
    if (auto* v = engine::LocalRewardedVideo::current()) v->finish(watched);
}
