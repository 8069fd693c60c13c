/*
 * Turns the text given for a match's start position or random seed into values. Both readers trim
 * the text first, and on failure return false with a full sentence for the user in error, which
 * success leaves untouched.
 */
#include "Interface/MatchOptions.h"

#include "Common/TrimmedText.h"
#include "Game/CsaPosition.h"

namespace tessaro_ns {
namespace Interface {

bool readStartPosition(StartNotation notation, const std::string& text, Game::SfenPosition& pos,
                       std::string& error) {
    const std::string body = Common::trimmed(text);
    // Any notation other than START_CSA counts as SFEN, both in this name and in the choice of
    // parser below.
    const char* const name = notation == START_CSA ? "CSA" : "SFEN";
    if (body.empty()) {
        error = std::string("No ") + name + " position given: type or paste one into the box.";
        return false;
    }
    std::string fault;
    const bool flgRead = notation == START_CSA ? Game::parseCsaPosition(body, pos, fault)
                                               : Game::parseSfen(body, pos, fault);
    if (!flgRead) {
        error = std::string("Bad ") + name + " position: " + fault + ".";
    }
    return flgRead;
}

bool readSeedText(const std::string& text, TSR_UInt32& seed, std::string& error) {
    const std::string body = Common::trimmed(text);
    // Ten digits hold every seed; more are too large whatever they say.
    const bool flgDigits = !body.empty() && body.size() <= 10 &&
                           body.find_first_not_of("0123456789") == std::string::npos;
    // std::stoull throws on text without digits, so it runs only once the check has passed.
    const unsigned long long value = flgDigits ? std::stoull(body) : 0;
    // 4294967296 passes the digit check, but the cast below would wrap it to 0.
    if (!flgDigits || value > 4294967295ull) {
        error = "Bad random seed '" + body + "': give a whole number from 0 to 4294967295.";
        return false;
    }
    seed = static_cast<TSR_UInt32>(value);
    return true;
}

}  // namespace Interface
}  // namespace tessaro_ns
