#include "engine/app/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double period, bool vsyncClaimed)
    : period_(period), pacing_(!vsyncClaimed), decided_(!vsyncClaimed) {}

double FramePacer::waitBefore(double spent) const {
    return pacing_ && spent < period_ ? period_ - spent : 0;
}

void FramePacer::frameDone(double interval) {
    if (decided_ || ++seen_ <= kSkipFrames) return;
    sample_.push_back(interval);
    if (static_cast<int>(sample_.size()) < kSampleFrames) return;
    // The median: a slow frame or two (a scene change) says nothing about presenting.
    std::nth_element(sample_.begin(), sample_.begin() + kSampleFrames / 2, sample_.end());
    pacing_ = sample_[kSampleFrames / 2] < kUnheldShare * period_;
    decided_ = true;
    sample_.clear();
}

} // namespace engine
