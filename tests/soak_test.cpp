// Short soaks in the suite: a fixed seed (the same calls on every run) and a random
// one; the seed is printed first so that a sanitizer stop can be repeated with
// build/diridodur_soak.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/soak.h"
#include "tests/support.h"

namespace {

class Soak : public test_support::HeadlessTest {
protected:
    static void announce(const char* what, std::uint64_t seed) {
        std::fprintf(stderr, "soak: %s seed %llu\n", what, static_cast<unsigned long long>(seed));
        std::fflush(stderr);
    }
};

constexpr std::uint64_t FIXED_SEED = 20261215;

TEST_F(Soak, PublicInterfaceFixedSeed) {
    announce("api", FIXED_SEED);
    EXPECT_EQ(soak::run_api_soak(FIXED_SEED, 20'000), 20'000u);
}

TEST_F(Soak, PublicInterfaceRandomSeed) {
    const std::uint64_t seed = soak::random_seed();
    announce("api", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(soak::run_api_soak(seed, 20'000), 20'000u);
}

TEST_F(Soak, HueprobeFixedAndRandomSeed) {
    announce("hueprobe", FIXED_SEED);
    EXPECT_GE(soak::run_hueprobe_soak(FIXED_SEED, 2'000), 2'000u);
    const std::uint64_t seed = soak::random_seed();
    announce("hueprobe", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_GE(soak::run_hueprobe_soak(seed, 2'000), 2'000u);
}

}  // namespace
