#ifndef TESSARO_CONSOLE_SIGNATURE_H
#define TESSARO_CONSOLE_SIGNATURE_H

#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Console {

// Folds a value into a running signature (64-bit FNV-1a over its eight
// bytes); start from SIGNATURE_BASIS.
const unsigned long long SIGNATURE_BASIS = 14695981039346656037ull;
unsigned long long foldSignature(unsigned long long sig, long long value);

// Folds the fields that make an action what it is (those isEquals compares).
unsigned long long foldAction(unsigned long long sig,
                              const Interface::GameController::ActionView& actView);

}  // namespace Console
}  // namespace tessaro_ns

#endif
