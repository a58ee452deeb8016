/*
 * Keeps the row of disaster icons: it collects the tagged objects by x position, moves them into
 * evenly spaced slots and tracks their state in lists. arrAllIcons drives the layout, while an
 * icon passes between arrSortedIconDisasters when idle and arrIconDisasterSelected when selected
 * or running. The icon methods take the icon's object and may call back into icons, which can
 * change the lists during the call. The first layout waits one physics step after start, because
 * it measures an icon and sizes the whole bar from it.
 */
#include "game/disasters/ClassIconController.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/NotificationCenter.h"
#include "game/disasters/ClassBaseIconDisaster.h"

using engine::GameObject;
using engine::Vec3;

engine::Ref<ClassIconController> ClassIconController::IconController;
int ClassIconController::coursVeter = 0;
float ClassIconController::RightXIcons = 0;

TD_COMPONENT(ClassIconController, ClassBaseGameObject) {}

namespace {

using IconList = std::vector<ClassIconController::IconRef>;

ClassBaseIconDisaster* iconOf(const ClassIconController::IconRef& r) {
    GameObject* o = r.get();
    return o ? o->getComponent<ClassBaseIconDisaster>() : nullptr;
}

// Erases the first match and reports whether there was one; an absent object leaves the list as it
// was.
bool removeFrom(IconList& list, GameObject* o) {
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool contains(const IconList& list, GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
}

// Icons destroyed without being used up leave no hole in the bar.
void dropDead(IconList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }),
               list.end());
}

} // namespace

void ClassIconController::start() {
    ClassBaseGameObject::start();
    IconController = this;
    // Every icon has started and registered itself after one physics step.
    startRoutine(firstLayoutAfterOneStep());
    // The world size is measured first because layoutBar reads it to find the screen's edges.
    engine::Screen::whenResized(*this, [this] {
        measureWorldScreenSize();
        layoutBar();
    });
}

engine::Routine ClassIconController::firstLayoutAfterOneStep() {
    co_await engine::wait::fixedStep();
    firstSortedIconDisasters();
}

// A selection sort: each pass takes the leftmost object still in work and appends it to both
// lists, so they begin in the same order. Positions 3, -2, 1 come out as -2, 1, 3.
void ClassIconController::firstSortedIconDisasters() {
    std::vector<GameObject*> work = engine().findAllWithTag("disaster");
    while (!work.empty()) {
        // Strictly smaller: among equal x the one listed first wins.
        float best = 2147483648.0f;
        size_t pick = work.size();
        for (size_t i = 0; i < work.size(); ++i) {
            float x = work[i]->position().x;
            if (x < best) {
                best = x;
                pick = i;
            }
        }
        // An icon placed at x >= 2^31 (or NaN) is never smaller than the start value; take
        // the first one left rather than loop for ever.
        if (pick == work.size()) pick = 0;
        arrSortedIconDisasters.emplace_back(work[pick]);
        arrAllIcons.emplace_back(work[pick]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (arrSortedIconDisasters.empty()) return;
    // The leftmost icon's size sets the spacing for the whole bar, whatever the size of the
    // others.
    rectIcon = IconRect(arrSortedIconDisasters.front().get());
    layoutBar();
}

void ClassIconController::layoutBar() {
    if (arrSortedIconDisasters.empty()) return;
    const float right = worldScreenSize.x;
    const float top = worldScreenSize.y;
    // The origin is taken as the screen's centre, so the left edge is -right. With right 8, top 5
    // and an icon 0.95 wide and 1.2 high, the first slot is at x = 1 - 8 = -7 and y = 5 - 1 = 4.
    yIconPos = top - rectIcon.height / 1.2f;
    xStartIconPos = rectIcon.width / 0.95f - right;
    sortedIconPosition(true);
}

void ClassIconController::sortedIconPosition(bool isFast) {
    // Must come first: the loop below uses the object behind each reference without a null check.
    dropDead(arrAllIcons);
    float offset = 0;
    for (const auto& ref : arrAllIcons) {
        GameObject* o = ref.get();
        const Vec3 slot(xStartIconPos + offset, yIconPos, 0);
        if (auto* b = o->getComponent<ClassBaseGameObject>()) {
            // The smaller value serves the layout after start or a resize, the larger one the
            // closing of a gap.
            b->startMoveTo(slot, isFast ? 0.01f : 0.12f, Vec3(1, 0, 0));
        } else {
            engine::log::warn("icon bar: \"{}\" is tagged \"disaster\" but has no icon component",
                              o->name());
            o->setPosition(slot);
        }
        // Slots are 1.2 icon widths apart, which leaves a fifth of a width between neighbours. An
        // object without the icon component takes up a slot too.
        offset += rectIcon.width * 1.2f;
    }
    // The offset is already one slot past the last icon. Three icons of width 1 end with offset
    // 3.6, so the result is xStartIconPos + 3.9, while the last slot is at + 2.4.
    RightXIcons = xStartIconPos + offset + rectIcon.width * 0.3f;
}

// With three idle icons, -1 gives the first and 7 the third. The index follows the idle list,
// where dropped and unselected icons are appended at the end, so it need not match the place in
// the bar.
GameObject* ClassIconController::getIcon(int ind) const {
    if (arrSortedIconDisasters.empty()) return nullptr;
    const int last = static_cast<int>(arrSortedIconDisasters.size()) - 1;
    return arrSortedIconDisasters[static_cast<size_t>(std::clamp(ind, 0, last))].get();
}

void ClassIconController::iconSelected(GameObject* sender) {
    // At most one icon is selected and not running: selecting another drops it, silently.
    dropDead(arrIconDisasterSelected);
    for (size_t i = 0; i < arrIconDisasterSelected.size(); ++i) {
        ClassBaseIconDisaster* icon = iconOf(arrIconDisasterSelected[i]);
        // An object that has lost its icon component counts as not running and is dropped as well.
        if (icon && icon->isStarted) continue;
        // The reference is copied before the erase destroys the element. The icon joins the idle
        // list before setDeactivate, so if that call leads to iconUnselected, the check there
        // finds it and adds no duplicate.
        IconRef dropped = arrIconDisasterSelected[i];
        arrIconDisasterSelected.erase(arrIconDisasterSelected.begin() +
                                      static_cast<std::ptrdiff_t>(i));
        arrSortedIconDisasters.push_back(dropped);
        if (icon) icon->setDeactivate();
        break;
    }
    removeFrom(arrSortedIconDisasters, sender);
    arrIconDisasterSelected.emplace_back(sender);
    // Puts the newest icon at the front, but turns the rest around too: [B, A] with C added
    // becomes [C, A, B].
    std::reverse(arrIconDisasterSelected.begin(), arrIconDisasterSelected.end());
}

void ClassIconController::iconUnselected(GameObject* sender) {
    removeFrom(arrIconDisasterSelected, sender);
    // An icon is in exactly one of the two lists.
    if (!contains(arrSortedIconDisasters, sender)) arrSortedIconDisasters.emplace_back(sender);
}

// Icons that are selected but not started are skipped. The receiver decides what to do: the bee,
// epidemic, water and ball icons override the call with an empty body.
void ClassIconController::iconStarted(GameObject* sender) {
    auto* started = sender ? sender->getComponent<ClassBaseIconDisaster>() : nullptr;
    // A copy: an icon may leave the list from inside its call.
    const IconList selected = arrIconDisasterSelected;
    for (const auto& ref : selected) {
        if (ref.get() == sender) continue;
        ClassBaseIconDisaster* icon = iconOf(ref);
        if (icon && icon->isStarted) icon->setDeactivateByStartedOtherDisaster(started);
    }
}

void ClassIconController::iconOver(GameObject* sender) {
    if (auto* icon = sender ? sender->getComponent<ClassBaseIconDisaster>() : nullptr)
        icon->isLive = false;
    dropDead(arrAllIcons);
    // With no icon left in the bar a late call ends here, and the two messages below are not
    // posted again.
    if (arrAllIcons.empty()) return;
    removeFrom(arrAllIcons, sender);
    removeFrom(arrSortedIconDisasters, sender);
    removeFrom(arrIconDisasterSelected, sender);
    sortedIconPosition(false);
    // The level controller must know the bar is empty before it hears the last action end.
    if (arrAllIcons.empty())
        NotificationCenter::getI().postNotification(DISASTERS_COUNT_OVER, gameObject());
    NotificationCenter::getI().postNotification(DISASTER_ACTION_FINISHED, gameObject());
}

void ClassIconController::stopAllDisastersIfLevelPassed() {
    // Copied because setTimer0 may make an icon leave the selected list during the loop. An icon
    // that is selected but not started gets the call too.
    const IconList selected = arrIconDisasterSelected;
    for (const auto& ref : selected)
        if (ClassBaseIconDisaster* icon = iconOf(ref)) icon->setTimer0();
}

bool ClassIconController::getIsExistsWorkedDisaster() const {
    // Asks the icons' own static list, so the answer does not depend on the bar having been laid
    // out.
    for (const auto& r : ClassBaseIconDisaster::ArrIconDisasterObjClass)
        if (r && r->isStarted) return true;
    return false;
}

void ClassIconController::destroy() {
    // Cleared only while it still refers to this object, so a controller that has since taken its
    // place stays registered. coursVeter is static and would otherwise carry its value over to the
    // next controller.
    if (IconController.get() == this) IconController.reset();
    coursVeter = 0;
    arrSortedIconDisasters.clear();
    ClassBaseGameObject::destroy();
}

ClassIconController::Rect ClassIconController::IconRect(GameObject* icon) {
    Rect r;
    if (!icon) return r;
    // The same sprite the icon's base object draws with: its own, else a named child's.
    auto* sprite = icon->getComponent<engine::SpriteRenderer>();
    // The object's own renderer wins, then "New Sprite", then "sprite"; a child without a renderer
    // lets the search go on.
    for (const char* child : {"New Sprite", "sprite"})
        if (!sprite)
            if (GameObject* c = icon->find(child))
                sprite = c->getComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->currentSprite()) {
        r.x = icon->position().x;
        r.y = icon->position().y;
        return r;
    }
    const engine::Rect b = sprite->bounds();
    r.x = b.min.x;
    r.y = b.min.y;
    r.width = b.size().x;
    r.height = b.size().y;
    return r;
}
