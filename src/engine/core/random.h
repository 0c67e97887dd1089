#pragma once
#include <cstdint>
#include <random>

namespace eng {

/** The game's only source of randomness; seeded so runs repeat. */
class Random {
public:
    explicit Random(uint64_t seed = 1) : rng_(seed) {}
    void seed(uint64_t s) { rng_.seed(s); }
    /** Uniform real in [0, n). */
    double random(double n) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) * n; }
    /** Uniform real in [a, b). */
    double random_range(double a, double b) { return a + random(b - a); }
    /** Uniform integer in [0, n]. */
    long long irandom(long long n) {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<long long>(0, n)(rng_);
    }
    long long irandom_range(long long a, long long b) { return a + irandom(b - a); }

private:
    std::mt19937_64 rng_;
};

struct Date {
    int year = 2026, month = 1, day = 1;
};

}  // namespace eng
