#ifndef TESSARO_INTERFACE_MATCH_STATISTICS_H
#define TESSARO_INTERFACE_MATCH_STATISTICS_H

namespace tessaro_ns {
namespace Interface {

// The sequential probability ratio test of a match between engines A and
// B, on the logistic Elo scale: an Elo difference d gives A the expected
// score 1 / (1 + 10^(-d / 400)) a game (a win 1, a draw 1/2, a loss 0).
// H0 says the difference is elo0, H1 that it is elo1. The test is the
// generalized SPRT over the trinomial of A's wins, draws and losses: the
// log-likelihood ratio compares the most likely distribution of the three
// outcomes whose expected score is that of elo1 with the one for elo0. The
// games of a match each roll their own dice, so they are not counted in
// pairs (no pentanomial). A count of zero is taken as 0.001 so that the
// most likely distributions exist from the first game on. The test accepts
// H1 once the ratio reaches log((1 - beta) / alpha) and H0 once it falls to
// log(beta / (1 - alpha)).
struct SprtSettings {
    double elo0;
    double elo1;
    double alpha;  // the chance of accepting H1 when H0 holds
    double beta;   // the chance of accepting H0 when H1 holds
};

enum SprtVerdict { SPRT_UNDECIDED, SPRT_ACCEPT_H0, SPRT_ACCEPT_H1 };

// The expected score a game of an engine stronger by elo.
double scoreOfElo(double elo);

// The log-likelihood ratio of H1 against H0 after the games so far.
double sprtLogLikelihoodRatio(const SprtSettings& cfg, long long wins, long long draws,
                              long long losses);

// The bounds of the ratio: at or below the lower one H0 is accepted, at or
// above the upper one H1.
double sprtLowerBound(const SprtSettings& cfg);
double sprtUpperBound(const SprtSettings& cfg);

// What the test says of a ratio.
SprtVerdict sprtVerdict(const SprtSettings& cfg, double llr);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
