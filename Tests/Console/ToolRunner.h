#ifndef TESSARO_TESTS_TOOL_RUNNER_H
#define TESSARO_TESTS_TOOL_RUNNER_H

#include <string>
#include <vector>

namespace tessaro_test {

// What one run of the command-line tool produced. Line ends are "\n" on
// every platform.
struct ToolResult {
    std::string out;
    std::string err;
    int status;
};

// Runs the built tool with the arguments and the given standard input,
// natively or, for the Windows build, under Wine.
ToolResult runTool(const std::vector<std::string>& args, const std::string& input = "");

// The tool's path as a word of a command line that another program starts
// (an engine command "usi:COMMAND"), quoted for this platform.
std::string toolCommandWord();

// Reads a whole file the tool wrote, with "\r\n" line ends turned into "\n".
std::string readTextFile(const std::string& path);

// A file name of the test's own, in the working folder, for a tool to write.
std::string scratchPath(const std::string& stem);

// Splits text into lines, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace tessaro_test

#endif
