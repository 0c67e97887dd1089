#pragma once
#include <cstdint>
#include <random>

namespace eng {

/**
 * The game's only source of randomness; seeded so runs repeat. The engine is the
 * standard's fully specified 64-bit Mersenne twister; the arithmetic that turns its
 * draws into numbers is ours, because the library's distributions may change from one
 * library version to the next and one seed must give one game everywhere.
 */
class Random {
public:
    explicit Random(uint64_t seed = 1) : rng_(seed) {}
    void seed(uint64_t s) { rng_.seed(s); }
    /** Uniform real in [0, n). */
    double random(double n) { return unit() * n; }
    /** Uniform real in [a, b). */
    double random_range(double a, double b) { return a + random(b - a); }
    /** Uniform integer in [0, n]. */
    long long irandom(long long n) {
        if (n <= 0) return 0;
        return static_cast<long long>(below(static_cast<uint64_t>(n) + 1));
    }
    long long irandom_range(long long a, long long b) { return a + irandom(b - a); }

private:
    // One draw over 2^64, rounded to the nearest double; the few draws that round up
    // to 1 give the largest double below it.
    double unit() {
        const double u = static_cast<double>(rng_()) / 0x1p64;
        return u < 1 ? u : 0x1.fffffffffffffp-1;
    }
    // Uniform in [0, range): the high word of draw x range, drawing again while the low
    // word falls in the short stretch that would favour some results (Lemire's method).
    uint64_t below(uint64_t range) {
        Wide p = multiply(rng_(), range);
        if (p.low < range) {
            const uint64_t threshold = (0 - range) % range;
            while (p.low < threshold) p = multiply(rng_(), range);
        }
        return p.high;
    }
    struct Wide {
        uint64_t high, low;
    };
    static Wide multiply(uint64_t a, uint64_t b) {
        const uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
        const uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
        const uint64_t ll = a_lo * b_lo, lh = a_lo * b_hi, hl = a_hi * b_lo, hh = a_hi * b_hi;
        const uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
        return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xffffffffu)};
    }

    std::mt19937_64 rng_;
};

struct Date {
    int year = 2026, month = 1, day = 1;
};

}  // namespace eng
