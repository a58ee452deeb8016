#pragma once
// The pointer (left mouse button or first finger), the back key and app focus, read once at
// the start of each frame from a source: the live SDL one or a scripted one (tests, --replay).
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/InputFrame.h"
#include "engine/core/Math.h"

namespace engine::recording {
// Version 1 held events only; version 2 adds the seed and each frame's time.
constexpr int kVersion = 2;
// Shortest text that reads back as exactly the same float.
std::string exact(float v);
} // namespace engine::recording

namespace engine {

class Engine;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Applies this frame's changes; `frame` counts from 1.
    virtual void poll(uint64_t frame, InputFrame& state) = 0;
};

class Input {
public:
    explicit Input(Engine& e);
    ~Input();

    // Installs the engine's input module (once) and returns it.
    static Input& install(Engine& e);
    static Input* get();

    static bool mouseButton();
    static bool mouseButtonDown();
    static bool mouseButtonUp();
    static Vec2 mousePosition();
    // The pointer in world units under the main camera, read when asked (the camera may have
    // moved since the frame began); none without a camera.
    static std::optional<Vec3> pointerWorld();
    static bool backKeyDown();

    void setSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }
    // Writes the run's seed, every frame's time and every change of the pointer and keys with
    // its frame number (the --replay format, see ScriptedInput).
    bool startRecording(const std::string& file, uint64_t seed = 1);
    void stopRecording();

    // The canvas says whether a screen point lies on one of its elements; such presses do
    // not reach colliders.
    void setCanvasHitTest(std::function<bool(Vec2)> fn) { canvasHit_ = std::move(fn); }
    // This frame's press, hold or release lies on the canvas (false with the pointer up).
    bool overCanvas() const { return overCanvas_; }
    // Where pointer events over colliders go (the physics module); null drops them.
    using PointerTarget = std::function<void(const InputFrame& frame)>;
    void setPointerTarget(PointerTarget fn) { pointerTarget_ = std::move(fn); }

    const InputFrame& state() const { return state_; }
    void readFrame();       // Phase::Input
    void dispatchPointer(); // Phase::Pointer

private:
    Engine& engine_;
    std::unique_ptr<InputSource> source_;
    InputFrame state_;
    std::function<bool(Vec2)> canvasHit_;
    PointerTarget pointerTarget_;
    bool overCanvas_ = false;
    std::ofstream record_;
};

} // namespace engine
