#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"

namespace engine {

ScriptedInput& ScriptedInput::install(Engine& e) {
    auto src = std::make_unique<ScriptedInput>();
    auto& ref = *src;
    Input::install(e).setSource(std::move(src));
    return ref;
}

ScriptedInput& ScriptedInput::add(Event e) {
    // Stable by frame: events of one frame apply in the order they were given.
    auto it = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.frame,
                               [](uint64_t f, const Event& x) { return f < x.frame; });
    events_.insert(it, e);
    return *this;
}

ScriptedInput& ScriptedInput::press(uint64_t f, Vec2 p) {
    return add({f, Kind::Down, p, true});
}
ScriptedInput& ScriptedInput::release(uint64_t f, Vec2 p) {
    return add({f, Kind::Up, p, false});
}
ScriptedInput& ScriptedInput::moveTo(uint64_t f, Vec2 p) {
    return add({f, Kind::Move, p, false});
}
ScriptedInput& ScriptedInput::backKey(uint64_t f) {
    return add({f, Kind::Back, {}, true});
}
ScriptedInput& ScriptedInput::focus(uint64_t f, bool on) {
    return add({f, Kind::Focus, {}, on});
}
ScriptedInput& ScriptedInput::pause(uint64_t f, bool on) {
    return add({f, Kind::Pause, {}, on});
}
ScriptedInput& ScriptedInput::click(uint64_t f, Vec2 p, uint64_t hold) {
    press(f, p);
    return release(f + std::max<uint64_t>(hold, 1), p);
}

uint64_t ScriptedInput::lastFrame() const {
    return events_.empty() ? 0 : events_.back().frame;
}

void ScriptedInput::poll(uint64_t frame, InputFrame& s) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        switch (e.kind) {
        case Kind::Down:
            s.position = e.pos;
            if (!s.held) s.down = true;
            s.held = true;
            break;
        case Kind::Up:
            s.position = e.pos;
            if (s.held) s.up = true;
            s.held = false;
            break;
        case Kind::Move:
            s.position = e.pos;
            break;
        case Kind::Back:
            s.back = true;
            break;
        case Kind::Focus:
            s.focus = e.flag;
            break;
        case Kind::Pause:
            s.pause = e.flag;
            break;
        }
    }
}

bool ScriptedInput::parse(const std::string& text, std::string& error, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        long long frame;
        std::string kind;
        if (!(ls >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = name + ":" + std::to_string(lineNo) + ": expected a frame number";
            return false;
        }
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (frame < 0) return bad("negative frame number");
        if (!(ls >> kind)) return bad("expected down, up, move, back, focus or pause");
        auto f = static_cast<uint64_t>(frame);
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
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error, file);
}

} // namespace engine
