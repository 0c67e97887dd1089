#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Output level for an input peak: straight up to the knee, then an exponential bend
// that leaves the knee at slope 1 and only approaches the ceiling.
float limited_level(float peak) {
    if (peak <= Limiter::knee) return peak;
    const float room = Limiter::ceiling - Limiter::knee;
    return Limiter::knee + room * (1.0f - std::exp(-(peak - Limiter::knee) / room));
}

}  // namespace

Limiter::Limiter(int sample_rate, double release_seconds)
    : release_(static_cast<float>(std::exp(-1.0 / (release_seconds * sample_rate)))) {}

void Limiter::process(float* samples, std::size_t count) {
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const float peak = std::max(std::fabs(samples[i]), std::fabs(samples[i + 1]));
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ <= knee) continue;
        // Both sides share one gain so the stereo picture does not move.
        const float gain = limited_level(envelope_) / envelope_;
        samples[i] *= gain;
        samples[i + 1] *= gain;
    }
}

}  // namespace eng
