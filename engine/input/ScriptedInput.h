#pragma once
// Input given in advance, frame by frame: tests and --replay.
//   auto& in = ScriptedInput::install(engine);
//   in.press(3, {640, 360}); in.release(5, {640, 360});
// File format (one event a line, '#' comments): FRAME down|up|move X Y, FRAME back,
// FRAME focus 0|1, FRAME pause 0|1. Version 2 (a first line "version 2") adds "seed N" and
// FRAME time SECONDS, the frame's time; files without a version line are version 1.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    static ScriptedInput& install(Engine& e);

    ScriptedInput& press(uint64_t frame, Vec2 screenPos);
    ScriptedInput& release(uint64_t frame, Vec2 screenPos);
    ScriptedInput& moveTo(uint64_t frame, Vec2 screenPos);
    ScriptedInput& backKey(uint64_t frame);
    ScriptedInput& focus(uint64_t frame, bool focused);
    ScriptedInput& pause(uint64_t frame, bool paused);
    // Press and release at one point, `hold` frames apart.
    ScriptedInput& click(uint64_t frame, Vec2 screenPos, uint64_t hold = 1);

    // Reads a recording; on a bad line returns false and says which in `error`.
    bool load(const std::string& file, std::string& error);
    bool parse(const std::string& text, std::string& error, const std::string& name = "input");
    // The last frame the recording covers (its last event, or its last timed frame).
    uint64_t lastFrame() const;
    int version() const { return version_; }
    // What the recording says of the run: its seed, a frame's time (frames count from 1).
    std::optional<uint64_t> seed() const { return seed_; }
    std::optional<float> frameTime(uint64_t frame) const;
    bool hasFrameTimes() const { return !times_.empty(); }

    void poll(uint64_t frame, InputFrame& state) override;

private:
    struct Event {
        uint64_t frame;
        InputEvent event;
    };
    ScriptedInput& add(uint64_t frame, InputEvent e);
    std::vector<Event> events_;
    size_t next_ = 0;
    int version_ = 1;
    std::optional<uint64_t> seed_;
    std::vector<float> times_; // by frame - 1; negative: not recorded
};

} // namespace engine
