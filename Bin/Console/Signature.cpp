/*
 * Folds integers into a 64-bit running hash, a byte at a time from the lowest; foldAction chains
 * foldSignature over an action's fields, so equal actions folded in the same order from the same
 * start give equal signatures.
 */
#include "Signature.h"

namespace tessaro_ns {
namespace Console {

unsigned long long foldSignature(unsigned long long sig, long long value) {
    // The conversion wraps modulo 2^64, so -1 folds as eight 0xFF bytes.
    unsigned long long bits = static_cast<unsigned long long>(value);
    for (int i = 0; i < 8; ++i) {
        sig ^= bits & 0xFFu;
        sig *= 1099511628211ull;
        bits >>= 8;
    }
    return sig;
}

unsigned long long foldAction(unsigned long long sig,
                              const Interface::GameController::ActionView& actView) {
    // The order of the fields is part of the signature: swapping two changes the hashes.
    const int vFields[] = {actView.xPlayNewCol, actView.yPlayNewRow, actView.xPlayOldCol,
                           actView.yPlayOldRow, actView.fpMoved,     actView.fpAfter,
                           actView.hpiDrop,     actView.fpCatch};
    for (int v : vFields) {
        sig = foldSignature(sig, v);
    }
    return sig;
}

}  // namespace Console
}  // namespace tessaro_ns
