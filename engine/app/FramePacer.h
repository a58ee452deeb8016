#pragma once
// How long the window's loop sleeps before a frame. A display that waits for its refresh when
// presenting (vsync) paces the loop by itself; one that does not (a virtual display, some
// drivers, a software renderer) would let it spin a core, so the loop waits out the rest of
// the frame itself. Whether presenting waits is measured over the first frames, since a
// renderer may claim vsync and still return at once.
#include <vector>

namespace engine {

class FramePacer {
public:
    // Frames measured before deciding, after the first few (scene loading) are skipped.
    static constexpr int kSkipFrames = 5;
    static constexpr int kSampleFrames = 20;
    // A loop whose typical frame is shorter than this share of the display's period is not
    // held by presenting.
    static constexpr double kUnheldShare = 0.5;

    // `period`: seconds per refresh of the display; `vsyncClaimed`: what the renderer says.
    FramePacer(double period, bool vsyncClaimed);
    // Seconds to sleep before the next frame, `spent` seconds after the last one began.
    double waitBefore(double spent) const;
    // The time from the start of one frame to the start of the next.
    void frameDone(double interval);
    bool pacing() const { return pacing_; }

private:
    double period_;
    bool pacing_;
    bool decided_;
    int seen_ = 0;
    std::vector<double> sample_;
};

} // namespace engine
