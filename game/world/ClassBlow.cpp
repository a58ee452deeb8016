/*
 * Counts a blast's physics steps and, at set steps, acts on the objects inside its circle. start
 * scales that circle once; fixedUpdate then picks the step and calls reach, which finds the
 * objects and either drops their fixed joint or hands them the push. The animation's messages run
 * beside that count: onMiddle passes word to parentObj and onEnd destroys the blast.
 */
#include "game/world/ClassBlow.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/ClassLevelController.h"
#include "game/world/ClassStaticObjects.h"

// ClassDestroyObjects writes parentObj, kForce and kRadius through these strings, so a field
// renamed here must be renamed there too.
TD_COMPONENT(ClassBlow, Component) {
    f.field("parentObj", &ClassBlow::parentObj);
    f.field("kForce", &ClassBlow::kForce);
    f.field("kRadius", &ClassBlow::kRadius);
    f.field("soundBlow", &ClassBlow::soundBlow);
    f.field("timeLiveTrigger", &ClassBlow::timeLiveTrigger);
    f.field("cC", &ClassBlow::cC);
}

void removeFixedJoint(engine::GameObject& obj) {
    if (auto* j = obj.getComponent<engine::FixedJoint2D>()) {
        j->setEnabled(false); // gone from the world now, not at the end of the frame
        obj.engine().destroy(j);
    }
}

ClassBlow::ClassBlow() {
    onMessage("onMiddle", [this] { onMiddle(); });
    onMessage("onEnd", [this] { onEnd(); });
}

void ClassBlow::start() {
    if (auto* lc = ClassLevelController::LevelController.get()) {
        lc->playSound(soundBlow, 1);
        lc->resetTimeWaitLose();
    }
    if (!cC) cC = gameObject()->getComponent<engine::CircleCollider2D>();
    if (auto* c = cC.get()) c->radius *= kRadius;
}

void ClassBlow::fixedUpdate() {
    // Counts from 1: steps 1 to 7 do nothing, 8 tears, and 9, 10 and 11 push. Tearing comes first
    // so that the pushes meet objects already free of their joint.
    ++timeLiveTrigger;
    if (timeLiveTrigger == kStepTearJoints) reach(true);
    if (timeLiveTrigger >= kStepFirstPush && timeLiveTrigger <= kStepLastPush) reach(false);
}

void ClassBlow::reach(bool isTear) {
    engine::CircleCollider2D* c = cC.get();
    if (!c) return;
    const engine::Vec3 scale = gameObject()->lossyScale();
    // The larger axis decides, sign dropped: radius 2 at scale (-1.5, 1) reaches 3.
    const float r = c->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const engine::Vec3 at = gameObject()->position() + engine::Vec3(c->offset);
    // Each object once a step, however many colliders it has inside.
    std::vector<engine::GameObject*> seen;
    for (engine::Collider* hit :
         engine::Physics2D::of(engine()).overlapCircleAll(at.xy(), r, false)) {
        engine::GameObject* o = hit->gameObject();
        // parentObj gets its turn from onMiddle instead.
        if (o == parentObj.get() || o->isDestroying()) continue;
        if (std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
        seen.push_back(o);
        auto* s = o->getComponent<ClassStaticObjects>();
        if (!s) continue;
        if (isTear)
            removeFixedJoint(*o);
        else
            s->onBlow(gameObject()->position(), kForce);
    }
}

void ClassBlow::onMiddle() {
    if (engine::GameObject* p = parentObj.get()) p->sendMessage("OnMiddleAnimation");
}

void ClassBlow::onEnd() {
    engine().destroy(gameObject());
}
