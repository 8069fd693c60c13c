#include "Interface/MatchStatistics.h"

#include <cmath>

namespace tessaro_ns {
namespace Interface {

namespace {

const int NUM_OUTCOMES = 3;
const double OUTCOME_SCORES[NUM_OUTCOMES] = {1.0, 0.5, 0.0};  // win, draw, loss
const double EMPTY_COUNT = 1e-3;

// Finds the distribution of the outcomes with expected score s that is the
// most likely given the observed frequencies freq (all above zero). By
// Lagrange's method it is freq[i] / (1 + theta (a[i] - s)), where theta
// makes the sum 1; the sum of freq[i] (a[i] - s) / (1 + theta (a[i] - s))
// falls strictly on the open interval (-1 / (1 - s), 1 / s) from plus to
// minus infinity, so bisection finds its zero.
void mostLikelyWithScore(const double freq[NUM_OUTCOMES], double s, double prob[NUM_OUTCOMES]) {
    double lo = -1.0 / (1.0 - s);
    double hi = 1.0 / s;
    for (int step = 0; step < 200; ++step) {
        const double theta = 0.5 * (lo + hi);
        double sum = 0.0;
        for (int i = 0; i < NUM_OUTCOMES; ++i) {
            const double gap = OUTCOME_SCORES[i] - s;
            sum += freq[i] * gap / (1.0 + theta * gap);
        }
        (sum > 0.0 ? lo : hi) = theta;
    }
    const double theta = 0.5 * (lo + hi);
    double total = 0.0;
    for (int i = 0; i < NUM_OUTCOMES; ++i) {
        prob[i] = freq[i] / (1.0 + theta * (OUTCOME_SCORES[i] - s));
        total += prob[i];
    }
    for (int i = 0; i < NUM_OUTCOMES; ++i) {
        prob[i] /= total;
    }
}

}  // namespace

double scoreOfElo(double elo) {
    return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0));
}

// Works out N times the sum of freq[i] log(p1[i] / p0[i]), p0 and p1 the
// most likely distributions under the two hypotheses.
double sprtLogLikelihoodRatio(const SprtSettings& cfg, long long wins, long long draws,
                              long long losses) {
    const long long counts[NUM_OUTCOMES] = {wins, draws, losses};
    double freq[NUM_OUTCOMES];
    double total = 0.0;
    for (int i = 0; i < NUM_OUTCOMES; ++i) {
        freq[i] = counts[i] > 0 ? double(counts[i]) : EMPTY_COUNT;
        total += freq[i];
    }
    for (double& f : freq) {
        f /= total;
    }
    double prob0[NUM_OUTCOMES];
    double prob1[NUM_OUTCOMES];
    mostLikelyWithScore(freq, scoreOfElo(cfg.elo0), prob0);
    mostLikelyWithScore(freq, scoreOfElo(cfg.elo1), prob1);
    double sum = 0.0;
    for (int i = 0; i < NUM_OUTCOMES; ++i) {
        sum += freq[i] * std::log(prob1[i] / prob0[i]);
    }
    return total * sum;
}

double sprtLowerBound(const SprtSettings& cfg) {
    return std::log(cfg.beta / (1.0 - cfg.alpha));
}

double sprtUpperBound(const SprtSettings& cfg) {
    return std::log((1.0 - cfg.beta) / cfg.alpha);
}

SprtVerdict sprtVerdict(const SprtSettings& cfg, double llr) {
    if (llr >= sprtUpperBound(cfg)) {
        return SPRT_ACCEPT_H1;
    }
    if (llr <= sprtLowerBound(cfg)) {
        return SPRT_ACCEPT_H0;
    }
    return SPRT_UNDECIDED;
}

}  // namespace Interface
}  // namespace tessaro_ns
