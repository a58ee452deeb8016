#include "engine/app/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

constexpr float kShowSeconds = 8;
constexpr int kAboveEverything = 30000; // canvas sorting order
constexpr float kBandHeight = 56;       // reference pixels

// Counts real time so a paused game still lets the notice go.
class SaveNoticeTimer : public Component {
public:
    float left = kShowSeconds;
    void update() override {
        left -= engine().time().unscaledDeltaTime;
        if (left <= 0) engine().destroy(gameObject());
    }
};

void show(Engine& e, const std::string& message) {
    // A newer word replaces the one on screen.
    if (GameObject* old = e.find("SaveNotice")) e.destroy(old);
    GameObject* root = e.createObject("SaveNotice");
    root->setSurvivesSceneChange(true);
    root->addComponent<Canvas>()->sortingOrder = kAboveEverything;
    root->addComponent<SaveNoticeTimer>();
    GameObject* band = e.createObject("Band", root);
    auto* rect = band->addComponent<UIRect>();
    rect->setAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->size = {0, kBandHeight};
    band->addComponent<UIImage>()->color = {0, 0, 0, 0.7f};
    GameObject* text = e.createObject("Text", band);
    auto* textRect = text->addComponent<UIRect>();
    textRect->setAnchors({0, 0}, {1, 1});
    textRect->size = {-24, 0};
    auto* label = text->addComponent<UILabel>();
    label->text = message;
    label->fontSize = 26;
    label->bestFit = true;
    label->maxSize = 26;
}

} // namespace

void watchSaveNotice(Engine& e) {
    struct Shown {
        bool told = false; // the player knows saving stopped
        int resumed = 0;   // resumptions already told
    };
    if (e.service<Shown>()) return;
    auto& shown = e.own<Shown>();
    e.setService<Shown>(&shown);
    e.addHook(Phase::FrameEnd, [&e, &shown] {
        Prefs* p = e.service<Prefs>();
        if (!p) return;
        // Space may be back without another write coming: the back-off says when to look.
        if (p->savingPaused()) p->retrySaving();
        if (p->savingResumed() != shown.resumed) {
            shown.resumed = p->savingResumed();
            if (shown.told && !p->savingPaused()) {
                shown.told = false;
                show(e, "Saving resumed: all progress is saved.");
            }
        }
        if (shown.told || p->notSavedReason().empty()) return;
        shown.told = true;
        if (p->savingPaused())
            show(e, "Progress is not being saved: " + p->notSavedReason() +
                        ". It is kept and saved as soon as the file takes it again.");
        else
            show(e, "Progress will not be saved: " + p->notSavedReason() + ".");
    });
}

} // namespace engine
