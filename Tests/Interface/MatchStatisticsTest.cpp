#include "Interface/MatchStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tessaro_ns;
using Interface::SprtSettings;

// The log-likelihood of the counts under the most likely distribution with
// expected score s, found by a fine search over the share of draws (the
// wins are then s - draws / 2 and the losses the rest).
double bestLogLikelihood(double s, double w, double d, double l) {
    double best = -1e300;
    const int steps = 200000;
    for (int k = 1; k < steps; ++k) {
        const double pd = k / double(steps);
        const double pw = s - pd / 2.0;
        const double pl = 1.0 - pw - pd;
        if (pw <= 0.0 || pl <= 0.0) {
            continue;
        }
        best = std::fmax(best, w * std::log(pw) + d * std::log(pd) + l * std::log(pl));
    }
    return best;
}

TEST(MatchStatistics, BoundsFollowAlphaAndBeta) {
    const SprtSettings cfg = {0.0, 10.0, 0.05, 0.05};
    EXPECT_NEAR(-std::log(19.0), Interface::sprtLowerBound(cfg), 1e-12);
    EXPECT_NEAR(std::log(19.0), Interface::sprtUpperBound(cfg), 1e-12);
    const SprtSettings cfgSkew = {0.0, 10.0, 0.01, 0.1};
    EXPECT_NEAR(std::log(0.1 / 0.99), Interface::sprtLowerBound(cfgSkew), 1e-12);
    EXPECT_NEAR(std::log(0.9 / 0.01), Interface::sprtUpperBound(cfgSkew), 1e-12);

    EXPECT_EQ(Interface::SPRT_ACCEPT_H1, Interface::sprtVerdict(cfg, 2.95));
    EXPECT_EQ(Interface::SPRT_UNDECIDED, Interface::sprtVerdict(cfg, 2.94));
    EXPECT_EQ(Interface::SPRT_UNDECIDED, Interface::sprtVerdict(cfg, -2.94));
    EXPECT_EQ(Interface::SPRT_ACCEPT_H0, Interface::sprtVerdict(cfg, -2.95));
    EXPECT_NEAR(0.5, Interface::scoreOfElo(0.0), 1e-12);
    EXPECT_NEAR(1.0 / 1.1, Interface::scoreOfElo(400.0), 1e-12);
}

// The ratio is the difference of the two most likely log-likelihoods; a
// search over the draws finds them independently of the method the test
// uses.
TEST(MatchStatistics, RatioComparesTheMostLikelyDistributions) {
    const struct {
        double elo0, elo1;
        long long w, d, l;
    } s_tblCases[] = {
        {0.0, 10.0, 52, 10, 38}, {0.0, 10.0, 38, 10, 52},    {-20.0, 30.0, 300, 120, 280},
        {0.0, 100.0, 7, 1, 2},   {0.0, 5.0, 1000, 500, 990},
    };
    for (const auto& c : s_tblCases) {
        const SprtSettings cfg = {c.elo0, c.elo1, 0.05, 0.05};
        const double expected = bestLogLikelihood(Interface::scoreOfElo(c.elo1), c.w, c.d, c.l) -
                                bestLogLikelihood(Interface::scoreOfElo(c.elo0), c.w, c.d, c.l);
        EXPECT_NEAR(expected, Interface::sprtLogLikelihoodRatio(cfg, c.w, c.d, c.l), 1e-3)
            << c.w << "-" << c.d << "-" << c.l;
    }
}

// Without draws the most likely distribution with score s wins s of the
// games, so the ratio is W log(s1 / s0) + L log((1 - s1) / (1 - s0)); the
// missing draws, counted as 0.001, change that by far less than 0.01.
// Equal wins and losses against symmetric hypotheses weigh nothing.
TEST(MatchStatistics, RatioWithoutDrawsAndForSymmetricHypotheses) {
    const SprtSettings cfg = {0.0, 50.0, 0.05, 0.05};
    const double s0 = Interface::scoreOfElo(0.0);
    const double s1 = Interface::scoreOfElo(50.0);
    for (long long w : {0, 1, 8, 60}) {
        for (long long l : {0, 1, 40}) {
            if (w + l == 0) {
                continue;
            }
            const double expected = w * std::log(s1 / s0) + l * std::log((1 - s1) / (1 - s0));
            EXPECT_NEAR(expected, Interface::sprtLogLikelihoodRatio(cfg, w, 0, l), 0.01)
                << w << "-0-" << l;
        }
    }

    const SprtSettings cfgSymmetric = {-20.0, 20.0, 0.05, 0.05};
    EXPECT_NEAR(0.0, Interface::sprtLogLikelihoodRatio(cfgSymmetric, 40, 7, 40), 1e-9);
    EXPECT_LT(0.0, Interface::sprtLogLikelihoodRatio(cfgSymmetric, 41, 7, 40));
    EXPECT_GT(0.0, Interface::sprtLogLikelihoodRatio(cfgSymmetric, 40, 7, 41));
}

}  // namespace
