/*
 * Runs the command-line tool as a child process through the shell and gives the tests what it
 * printed. runTool writes the input to a scratch file, builds one command line of quoted words
 * that sends the three standard streams to files, waits for it in std::system, reads the files
 * back through readTextFile and removes them. The scratch names join the running test's name with
 * a run count. The platform branches cover quoting, path form and the meaning of the exit status.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tessaro_test {

namespace {

// Quotes one word for the shell that std::system runs.
std::string quoted(const std::string& word) {
#ifdef _WIN32
    return "\"" + word + "\"";
#else
    std::string text = "'";
    for (char ch : word) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        text += (ch == '\'') ? std::string("'\\''") : std::string(1, ch);
    }
    return text + "'";
#endif
}

// The tool's path as this process's shell can start it. Under Wine the
// build passes a Unix path, which the Z: drive maps.
std::string toolPath() {
    std::string path = TESSARO_TOOL;
#ifdef _WIN32
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    for (char& ch : path) {
        ch = (ch == '/') ? '\\' : ch;
    }
#endif
    return path;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

std::string toolCommandWord() {
    return quoted(toolPath());
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream raw;
    raw << in.rdbuf();
    const std::string text = raw.str();
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a "\r" directly before "\n" goes; a lone "\r", as in a progress line, stays in the
        // text.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            result += text[i];
        }
    }
    return result;
}

std::string scratchPath(const std::string& stem) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tool_";
    if (info != nullptr) {
        name += std::string(info->test_suite_name()) + "_" + info->name() + "_";
    }
    return name + stem;
}

ToolResult runTool(const std::vector<std::string>& args, const std::string& input) {
    // The count keeps several runs within one test from sharing files.
    static int s_numRuns = 0;
    const std::string stem = scratchPath("run" + std::to_string(++s_numRuns));
    const std::string inPath = stem + ".in";
    const std::string outPath = stem + ".out";
    const std::string errPath = stem + ".err";
    writeFile(inPath, input);

    std::string command = quoted(toolPath());
    for (const std::string& arg : args) {
        command += " " + quoted(arg);
    }
    command += " <" + quoted(inPath) + " >" + quoted(outPath) + " 2>" + quoted(errPath);
#ifdef _WIN32
    // cmd /c drops the first and the last quote of its command line.
    command = "\"" + command + "\"";
#endif
    const int rc = std::system(command.c_str());

    ToolResult result;
#ifdef _WIN32
    result.status = rc;
#else
    // Here std::system returns a wait status, not an exit code; a shell that a signal ended counts
    // as -1.
    result.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
#endif
    result.out = readTextFile(outPath);
    result.err = readTextFile(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> vLines;
    std::istringstream in(text);
    std::string line;
    // A final "\n" adds no empty line: "a\nb\n" gives two lines.
    while (std::getline(in, line)) {
        vLines.push_back(line);
    }
    return vLines;
}

}  // namespace tessaro_test
