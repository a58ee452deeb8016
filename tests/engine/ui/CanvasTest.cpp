#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/UI.h"
#include "support/Presentation.h"

using namespace engine;
using testing_support::OffscreenScene;

namespace {

struct CanvasScene : OffscreenScene {
    CanvasScene() : OffscreenScene(1280, 720) {
        canvasObj = eng.createObject("Canvas");
        canvas = canvasObj->addComponent<Canvas>();
    }
    // Without a parent the element hangs directly under the scene's canvas. The position is an
    // offset from the anchors in canvas units, so it is scaled together with the size.
    GameObject* element(const char* name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        auto* o = eng.createObject(name, parent ? parent : canvasObj);
        auto* r = o->addComponent<UIRect>();
        r->size = size;
        o->setLocalPosition(Vec3(pos, 0));
        return o;
    }
    // Draws a fresh frame first, then samples every second pixel in both directions, so the count
    // is about a quarter of the lit area. Only the red channel is tested, which is why the labels
    // are coloured red.
    int litPixels(Rect r) {
        renderer->drawFrame();
        int n = 0;
        for (int y = static_cast<int>(r.min.y); y < r.max.y; y += 2)
            for (int x = static_cast<int>(r.min.x); x < r.max.x; x += 2)
                if (renderer->pixel(x, y).r > 0.5f) ++n;
        return n;
    }
    GameObject* canvasObj;
    Canvas* canvas;
};

TEST(Canvas, AnchorsAndReferenceResolutionPlaceElements) {
    CanvasScene s;
    s.canvas->referenceResolution = {640, 360}; // the screen is twice that: scale 2
    auto* o = s.element("corner", {10, -10}, {100, 50});
    auto* r = o->getComponent<UIRect>();
    r->setAnchors({0, 1}, {0, 1}); // top-left
    r->pivot = {0, 1};
    // Screen y grows upwards, so the top-left anchor is at (0, 720). The offset (10, -10) doubles
    // to (20, -20) and puts the pivot corner at (20, 700).
    Rect box = r->screenRect();
    EXPECT_FLOAT_EQ(box.min.x, 20);
    EXPECT_FLOAT_EQ(box.max.y, 700);
    EXPECT_FLOAT_EQ(box.size().x, 200);
    EXPECT_FLOAT_EQ(box.size().y, 100);
    auto* stretch = s.element("bar", {0, 0}, {-20, 0})->getComponent<UIRect>();
    // With separated anchors the size is added to the span between them: 1280 - 20 * 2 = 1240
    // wide, and 0.1 * 720 + 0 = 72 high.
    stretch->setAnchors({0, 0}, {1, 0.1f});
    Rect sb = stretch->screenRect();
    EXPECT_FLOAT_EQ(sb.size().x, 1280 - 40);
    EXPECT_FLOAT_EQ(sb.size().y, 72);
    o->setLocalScale({0.5f, 0.5f, 1}); // about the pivot
    EXPECT_FLOAT_EQ(r->screenRect().max.y, 700);
    EXPECT_FLOAT_EQ(r->screenRect().size().x, 100);
}

TEST(Canvas, DrawsAboveTheWorld) {
    CanvasScene s;
    s.square({0, 0, 0}, {0, 0, 1, 1}, 4, 1000);
    auto* img = s.element("img", {0, 0}, {50, 50})->addComponent<UIImage>();
    img->color = {1, 0, 0, 1};
    s.renderer->drawFrame();
    EXPECT_GT(s.renderer->pixel(640, 360).r, 0.9f);
    // This point lies to the right of the image, so the blue square has to show through there.
    EXPECT_GT(s.renderer->pixel(640 + 100, 360).b, 0.9f); // world around it
}

TEST(Canvas, CjkAndLatinLabelsDrawGlyphsAndBestFitShrinks) {
    CanvasScene s;
    auto* cjk = s.element("cjk", {0, 100}, {600, 120})->addComponent<UILabel>();
    cjk->text = "卵を割れ\n계란";
    cjk->fontSize = 40;
    cjk->color = {1, 0, 0, 1};
    Rect box = cjk->rect()->screenRect();
    EXPECT_GT(s.litPixels(box), 50);
    // The font is chosen from the characters of the text, and the check looks at its file name, so
    // it needs a matching font on the machine.
    EXPECT_NE(text::findFont("", cjk->text).file.find("CJK"), std::string::npos);

    auto* fit = s.element("fit", {0, -100}, {200, 40})->addComponent<UILabel>();
    fit->text = "A rather long line of text";
    fit->bestFit = true;
    fit->minSize = 8;
    fit->maxSize = 80;
    fit->color = {1, 0, 0, 1};
    s.renderer->drawFrame();
    // The box is 40 high and the largest allowed size is 80, so a result below 40 proves the text
    // was shrunk; minSize still limits it from below.
    EXPECT_LT(fit->shownSize(), 40);
    EXPECT_GE(fit->shownSize(), 8);
    EXPECT_GT(s.litPixels(fit->rect()->screenRect()), 10);
}

// The words of a text, in order, whatever the line breaks between them.
std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::istringstream in(l);
        for (std::string w; in >> w;)
            out.push_back(w);
    }
    return out;
}

TEST(TextLayout, BreaksBetweenWordsOnlyAndTellsAWordTooWide) {
    const std::string skip = "СЛЕДУЮЩИЙ УРОВЕНЬ";
    const int whole = static_cast<int>(text::layout(skip, "", 26, 0).width);
    // Room for either word but not both: two lines, each word whole.
    const text::Layout two = text::layout(skip, "", 26, whole * 2 / 3);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0], "СЛЕДУЮЩИЙ");
    EXPECT_EQ(two.lines[1], "УРОВЕНЬ");
    EXPECT_FALSE(two.wordTooWide);
    EXPECT_LE(two.width, whole * 2 / 3);
    // Too narrow for the longer word: it stays whole on its line and says so.
    const text::Layout narrow = text::layout(skip, "", 26, whole / 4);
    EXPECT_EQ(wordsOf(narrow.lines), (std::vector<std::string>{"СЛЕДУЮЩИЙ", "УРОВЕНЬ"}));
    EXPECT_TRUE(narrow.wordTooWide);
    // Newlines stay; a sentence wraps into whole words; CJK breaks between characters.
    const std::string sentence = "Choose a disaster, then tap the scene!\nNext";
    const text::Layout wrapped = text::layout(sentence, "", 20, 120);
    EXPECT_GT(wrapped.lines.size(), 3u);
    EXPECT_EQ(wrapped.lines.back(), "Next");
    EXPECT_EQ(wordsOf(wrapped.lines), (std::vector<std::string>{"Choose", "a", "disaster,", "then",
                                                                "tap", "the", "scene!", "Next"}));
    const text::Layout cjk = text::layout("前のレベルへ", "", 30, 70);
    EXPECT_GT(cjk.lines.size(), 1u);
    EXPECT_FALSE(cjk.wordTooWide);
}

TEST(Canvas, ALabelShrinksUntilItsWordsFitAndBestFitNeverCutsAWord) {
    CanvasScene s;
    const float k = s.canvas->scaleFactor();
    auto* plain = s.element("plain", {0, 0}, {120, 60})->addComponent<UILabel>();
    plain->text = "СЛЕДУЮЩИЙ УРОВЕНЬ";
    plain->fontSize = 26;
    const Vec2 box = plain->rect()->screenRect().size();
    const int size = plain->fitSize(box, k);
    EXPECT_LT(size, 26) << "the longer word does not fit at 26";
    const text::Layout at =
        text::layout(plain->text, plain->font, int(std::lround(size * k)), int(box.x));
    EXPECT_FALSE(at.wordTooWide);
    EXPECT_LE(at.width, box.x);
    EXPECT_LE(at.height, box.y);
    // A text that fits keeps its size.
    plain->text = "OK";
    EXPECT_EQ(plain->fitSize(box, k), 26);

    auto* fit = s.element("fit", {0, -100}, {120, 60})->addComponent<UILabel>();
    fit->text = "СЛЕДУЮЩИЙ УРОВЕНЬ";
    fit->bestFit = true;
    fit->minSize = 10;
    fit->maxSize = 60;
    const int best = fit->fitSize(box, k);
    const text::Layout b =
        text::layout(fit->text, fit->font, int(std::lround(best * k)), int(box.x));
    EXPECT_FALSE(b.wordTooWide) << "the largest size whose words all fit, not a cut word";
    const text::Layout larger =
        text::layout(fit->text, fit->font, int(std::lround((best + 1) * k)), int(box.x));
    EXPECT_TRUE(larger.wordTooWide || larger.width > box.x || larger.height > box.y)
        << "one size larger would not fit";
}

TEST(Canvas, ButtonClicksOnReleaseOverItAndBlocksColliders) {
    CanvasScene s;
    auto* btnObj = s.element("Play", {0, 0}, {200, 100});
    btnObj->addComponent<UIImage>();
    auto* btn = btnObj->addComponent<UIButton>();
    int clicks = 0, messages = 0;
    btn->onClick = [&] { ++clicks; };
    btn->clickMessage = "PlayPressed";
    btnObj->addComponent<Component>()->onMessage("PlayPressed", [&] { ++messages; });
    int blockedDowns = 0, freeDowns = 0;
    auto& in = ScriptedInput::install(s.eng);
    Input::get()->setPointerTarget([&](const InputFrame& f) {
        if (f.down) (f.overCanvas ? blockedDowns : freeDowns)++;
    });
    in.press(2, {640, 360}).release(4, {650, 370});    // a click
    in.press(6, {640, 360}).release(8, {1000, 100});   // dragged off: no click
    in.press(10, {1000, 100}).release(11, {640, 360}); // began elsewhere: no click
    s.eng.runFrames(3);
    EXPECT_TRUE(btn->pressed());
    EXPECT_EQ(btn->look(), btn->pressedColor);
    s.eng.runFrames(9);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(blockedDowns, 2);
    EXPECT_EQ(freeDowns, 1);
    btn->interactable = false;
    in.click(13, {640, 360});
    s.eng.runFrames(3);
    EXPECT_EQ(clicks, 1);
}

} // namespace

// Canvases join the drawing and the pointer while enabled; equal orders keep creation order.
TEST(Canvas, OnlyEnabledCanvasesTakeThePointerInOrder) {
    CanvasScene s;
    auto* first = s.element("first", {0, 0}, {200, 200})->addComponent<UIImage>();
    GameObject* otherObj = s.eng.createObject("Other");
    otherObj->addComponent<Canvas>();
    auto* o = s.eng.createObject("second", otherObj);
    o->addComponent<UIRect>()->size = {200, 200};
    auto* second = o->addComponent<UIImage>();
    CanvasSystem& sys = CanvasSystem::get();
    const Vec2 centre{640, 360};
    EXPECT_EQ(sys.hit(centre), second) << "same order: the later canvas is on top";
    otherObj->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(sys.hit(centre), first);
    // The order changes while the other canvas is off, so switching that one back on must not put
    // it on top again.
    s.canvas->sortingOrder = 5;
    otherObj->getComponent<Canvas>()->setEnabled(true);
    EXPECT_EQ(sys.hit(centre), first) << "a higher order draws above";
    // This also ends the canvas and the image behind first, so neither pointer may be used below.
    s.eng.destroy(s.canvasObj);
    s.eng.runFrame(1.0f / 60);
    EXPECT_EQ(sys.hit(centre), second);
}

// A canvas leaves the drawing and the pointer with its object's activity and with its own
// removal; drawing and hit tests after that never reach the freed canvas (ASan checks).
TEST(Canvas, DeactivatedOrRemovedCanvasesLeaveTheRegistry) {
    CanvasScene s;
    GameObject* holder = s.eng.createObject("Holder");
    GameObject* topObj = s.eng.createObject("Top", holder);
    auto* top = topObj->addComponent<Canvas>();
    top->sortingOrder = 10;
    auto* o = s.eng.createObject("cover", topObj);
    o->addComponent<UIRect>()->size = {300, 300};
    auto* cover = o->addComponent<UIImage>();
    auto* below = s.element("below", {0, 0}, {200, 200})->addComponent<UIImage>();
    CanvasSystem& sys = CanvasSystem::get();
    const Vec2 centre{640, 360};
    EXPECT_EQ(sys.hit(centre), cover);
    holder->setActive(false);
    EXPECT_EQ(sys.hit(centre), below) << "inactive parent";
    holder->setActive(true);
    EXPECT_EQ(sys.hit(centre), cover);
    // The object and its image stay alive here; without a canvas above it, the image can no longer
    // be hit.
    s.eng.destroy(top); // the component alone
    s.eng.runFrame(1.0f / 60);
    EXPECT_EQ(sys.hit(centre), below);
    s.renderer->drawFrame();
    s.eng.destroy(s.canvasObj);
    s.eng.runFrame(1.0f / 60);
    // With no canvas left the hit test returns null, and drawing must still work.
    EXPECT_EQ(sys.hit(centre), nullptr);
    s.renderer->drawFrame();
}
