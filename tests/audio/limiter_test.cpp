/*
 * Feeds synthetic stereo sines through the limiter in place and compares peaks, for quiet input,
 * for overload and for the recovery after a burst.
 */
#include "engine/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// Stereo sine of the given amplitude, frames long.
std::vector<float> sine(float amplitude, int frames, double hz = 440) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        const float v =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / 44100));
        s.push_back(v);
        // The right channel mirrors the left, so each frame adds two interleaved floats and the
        // vector is twice frames long.
        s.push_back(-v);
    }
    return s;
}

// The bounds count floats, not frames, which is why callers double their frame numbers.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(Limiter, QuietSoundPassesUntouched) {
    eng::Limiter limiter;
    const std::vector<float> in = sine(0.6f, 4410);
    std::vector<float> out = in;
    limiter.process(out.data(), out.size());
    EXPECT_EQ(out, in);
}

TEST(Limiter, PileUpsStayUnderTheCeilingAtEveryLevel) {
    for (float amplitude : {0.75f, 1.0f, 1.5f, 3.0f, 8.0f}) {
        // A new limiter for each level, so that gain reduction from one amplitude can't carry over
        // into the next.
        eng::Limiter limiter;
        std::vector<float> s = sine(amplitude, 4410);
        limiter.process(s.data(), s.size());
        EXPECT_LE(peak(s), eng::Limiter::ceiling) << amplitude;
        // Louder in stays louder out: the knee bends, it does not flatten.
        EXPECT_GT(peak(s), eng::Limiter::knee) << amplitude;
    }
}

TEST(Limiter, GainComesBackAfterABurst) {
    eng::Limiter limiter;
    std::vector<float> s = sine(4.0f, 4410);
    const std::vector<float> quiet = sine(0.5f, 44100);
    s.insert(s.end(), quiet.begin(), quiet.end());
    limiter.process(s.data(), s.size());
    // Covers the first 2205 frames after the burst, 50 ms, where the 0.5 sine must still come out
    // below 0.4.
    EXPECT_LT(peak(s, 2 * 4410, 2 * 6615), 0.4f) << "just after the burst it is still turned down";
    EXPECT_NEAR(peak(s, s.size() - 2 * 4410), 0.5f, 0.01f) << "a second later it is not";
}

}  // namespace
