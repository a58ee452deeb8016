#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/content/ContentWarnings.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr uint64_t kMaxTimedFrames = 1u << 24; // 77 hours at 60 frames a second
// Frame numbers stay below a signed 64-bit count, so every frame loop can hold them and one
// more.
constexpr uint64_t kMaxFrame = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - 1;

// A whole number and nothing after it; `fits` is false when it has more digits than 64 bits.
bool wholeNumber(const std::string& text, uint64_t& value, bool& fits) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    fits = ec != std::errc::result_out_of_range;
    return !text.empty() && end == text.data() + text.size() &&
           (ec == std::errc() || ec == std::errc::result_out_of_range);
}
} // namespace

ScriptedInput& ScriptedInput::install(Engine& e) {
    auto src = std::make_unique<ScriptedInput>();
    // Taken before the move, which leaves src null. Input owns the object from then on, so the
    // reference is good only while this source stays installed.
    auto& ref = *src;
    Input::install(e).setSource(std::move(src));
    return ref;
}

ScriptedInput& ScriptedInput::add(uint64_t frame, InputEvent e) {
    // Stable by frame: events of one frame apply in the order they were given.
    auto it = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), frame,
                               [](uint64_t f, const Event& x) { return f < x.frame; });
    events_.insert(it, {frame, e});
    return *this;
}

ScriptedInput& ScriptedInput::press(uint64_t f, Vec2 p) {
    return add(f, {InputEvent::Kind::Down, p});
}
ScriptedInput& ScriptedInput::release(uint64_t f, Vec2 p) {
    return add(f, {InputEvent::Kind::Up, p});
}
ScriptedInput& ScriptedInput::moveTo(uint64_t f, Vec2 p) {
    return add(f, {InputEvent::Kind::Move, p});
}
ScriptedInput& ScriptedInput::backKey(uint64_t f) {
    return add(f, {InputEvent::Kind::Back});
}
ScriptedInput& ScriptedInput::focus(uint64_t f, bool on) {
    return add(f, {InputEvent::Kind::Focus, {}, on});
}
ScriptedInput& ScriptedInput::pause(uint64_t f, bool on) {
    return add(f, {InputEvent::Kind::Pause, {}, on});
}
ScriptedInput& ScriptedInput::click(uint64_t f, Vec2 p, uint64_t hold) {
    press(f, p);
    return release(f + std::max<uint64_t>(hold, 1), p);
}

uint64_t ScriptedInput::lastFrame() const {
    uint64_t last = events_.empty() ? 0 : events_.back().frame;
    return std::max<uint64_t>(last, times_.size());
}

std::optional<float> ScriptedInput::frameTime(uint64_t frame) const {
    // Frame 0 is tested first because frame - 1 would wrap around. A negative entry marks a gap
    // between timed frames.
    if (frame == 0 || frame > times_.size() || times_[frame - 1] < 0) return std::nullopt;
    return times_[frame - 1];
}

void ScriptedInput::poll(uint64_t frame, InputFrame& s) {
    while (next_ < events_.size() && events_[next_].frame <= frame)
        s.apply(events_[next_++].event);
}

bool ScriptedInput::parse(const std::string& text, std::string& error, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool any = false; // a line other than comments has been read
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string first, kind;
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (!(ls >> first)) continue; // blank
        uint64_t frameNumber = 0;
        bool fits = true;
        if (!wholeNumber(first, frameNumber, fits)) {
            if (first[0] == '-' && first.size() > 1 &&
                std::isdigit(static_cast<unsigned char>(first[1])))
                return bad("negative frame number");
            std::istringstream word(line);
            std::string key, text, rest;
            word >> key >> text >> rest;
            // A whole number and nothing after it (a seed takes all 64 bits).
            uint64_t value = 0;
            bool valueFits = true;
            bool whole = wholeNumber(text, value, valueFits) && rest.empty();
            if (key == "version") {
                if (any) return bad("\"version\" must come first");
                if (!whole || value < 1 || value > static_cast<unsigned>(recording::kVersion))
                    return bad("a recording of version " + text +
                               "; this build reads versions 1 to " +
                               std::to_string(recording::kVersion));
                version_ = static_cast<int>(value);
            } else if (key == "seed" && version_ >= 2) {
                if (!whole) return bad("\"seed\" needs a whole number");
                if (!valueFits)
                    return bad("seed " + text + " is past the range of a seed (0 to " +
                               std::to_string(std::numeric_limits<uint64_t>::max()) + ")");
                seed_ = value;
            } else {
                return bad("expected a frame number");
            }
            any = true;
            continue;
        }
        any = true;
        if (!fits || frameNumber > kMaxFrame)
            return bad("frame number " + first + " is past the range of a frame (0 to " +
                       std::to_string(kMaxFrame) + ")");
        if (!(ls >> kind)) return bad("expected down, up, move, back, focus or pause");
        const uint64_t f = frameNumber;
        if (kind == "down" || kind == "up" || kind == "move") {
            float x, y;
            if (!(ls >> x >> y)) return bad("\"" + kind + "\" needs X and Y");
            Vec2 p{x, y};
            if (kind == "down")
                press(f, p);
            else if (kind == "up")
                release(f, p);
            else
                moveTo(f, p);
        } else if (kind == "time" && version_ >= 2) {
            float dt;
            if (!(ls >> dt) || !(dt >= 0) || f == 0)
                return bad("\"time\" needs the frame's seconds");
            // Times are kept by frame: a wild frame number must not take all memory.
            if (f > kMaxTimedFrames) return bad("frame number too large for a timed frame");
            if (times_.size() < f) times_.resize(static_cast<size_t>(f), -1.0f);
            times_[static_cast<size_t>(f) - 1] = dt;
        } else if (kind == "back") {
            backKey(f);
        } else if (kind == "focus" || kind == "pause") {
            int v;
            if (!(ls >> v) || (v != 0 && v != 1)) return bad("\"" + kind + "\" needs 0 or 1");
            if (kind == "focus")
                focus(f, v == 1);
            else
                pause(f, v == 1);
        } else {
            return bad("unknown event \"" + kind + "\"");
        }
    }
    return true;
}

bool ScriptedInput::load(const std::string& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": a folder, not a recording";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read (" + std::strerror(errno) + ")";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = file + ": cannot read";
        return false;
    }
    const size_t before = events_.size();
    const size_t timesBefore = times_.size();
    if (!parse(ss.str(), error, file)) return false;
    if (events_.size() == before && times_.size() == timesBefore) {
        error = file + ": an empty recording (no input and no frame times)";
        return false;
    }
    return true;
}

namespace {
// The content fuzzer's recordings (kind 4, 'r'): read and played back as --replay does.
void fuzzRecording(const std::string& text, ErrorList&) {
    ScriptedInput in;
    std::string err;
    if (!in.parse(text, err, "fuzz")) return;
    InputFrame frame;
    const uint64_t last = std::min<uint64_t>(in.lastFrame(), 4096);
    for (uint64_t f = 1; f <= last; ++f) {
        (void)in.frameTime(f);
        in.poll(f, frame);
    }
}
[[maybe_unused]] const bool fuzzed = addFuzzReader(4, &fuzzRecording);
} // namespace

} // namespace engine
