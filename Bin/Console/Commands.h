#ifndef TESSARO_CONSOLE_COMMANDS_H
#define TESSARO_CONSOLE_COMMANDS_H

#include <string>
#include <vector>

namespace tessaro_ns {
namespace Console {

typedef std::vector<std::string> Arguments;

// Each subcommand takes the arguments after its name and returns the
// process exit status: 0 done, 1 a negative answer (as documented per
// command), 2 a bad argument or position (after a message on stderr).
int runPerft(const Arguments& args);
int runMoves(const Arguments& args);
int runThink(const Arguments& args);
int runMatch(const Arguments& args);
int runMergeResults(const Arguments& args);
int runAnalyse(const Arguments& args);
int runPlay(const Arguments& args);
int runBench(const Arguments& args);
int runUsi(const Arguments& args);

}  // namespace Console
}  // namespace tessaro_ns

#endif
