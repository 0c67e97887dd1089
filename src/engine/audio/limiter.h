#pragma once
#include <cstddef>

namespace eng {

/**
 * A peak limiter for interleaved stereo floats. Below the knee a sample passes
 * unchanged; above it the level bends smoothly towards the ceiling, which it never
 * passes. The gain follows the loudest recent peak at once and lets go slowly, so
 * a burst of sounds is turned down as a whole instead of being clipped.
 */
class Limiter {
public:
    static constexpr float knee = 0.7f, ceiling = 0.97f;

    explicit Limiter(int sample_rate = 44100, double release_seconds = 0.15);
    /** count floats, two per frame (left, right). */
    void process(float* samples, std::size_t count);

private:
    float release_;
    float envelope_ = 0;
};

}  // namespace eng
