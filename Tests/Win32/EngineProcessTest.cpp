#include "Win32/EngineProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using tessaro_ns::BOOL_FALSE;
using tessaro_ns::BOOL_TRUE;
using tessaro_ns::ERR_FAILURE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::FileLen;
using tessaro_ns::Interface::EngineProcess;

const UINT MSG_OUTPUT = WM_APP + 7;

// The command-line tool, a real child: "usi" answers "isready" with
// "readyok" and leaves on "quit". The build passes a Unix path, which the
// Z: drive maps.
std::string toolCommand(const std::string& args) {
    std::string path = TESSARO_TOOL;
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    for (char& ch : path) {
        ch = (ch == '/') ? '\\' : ch;
    }
    return "\"" + path + "\" " + args;
}

bool send(const EngineProcess& objProc, const std::string& text) {
    return objProc.writeConsoleInput(text.data(), text.size()) == ERR_SUCCESS;
}

// Waits until at least cbWanted bytes are waiting; false after five seconds.
bool awaitBytes(const EngineProcess& objProc, FileLen cbWanted) {
    for (int i = 0; i < 5000 && objProc.peekConsoleOutput() < cbWanted; ++i) {
        Sleep(1);
    }
    return objProc.peekConsoleOutput() >= cbWanted;
}

// Takes the output message from this thread's queue, if it was posted.
bool takeOutputMessage(WPARAM& wParam, LPARAM& lParam) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, MSG_OUTPUT, MSG_OUTPUT, PM_REMOVE)) {
        return false;
    }
    wParam = msg.wParam;
    lParam = msg.lParam;
    return true;
}

// Starts the tool as "usi" on an input and an output pipe.
void startEngine(EngineProcess& objProc) {
    ASSERT_EQ(ERR_SUCCESS, objProc.createStandardInputPipe());
    ASSERT_EQ(ERR_SUCCESS, objProc.createStandardOutputPipe());
    ASSERT_NE(nullptr, objProc.createProcess(toolCommand("usi")));
    ASSERT_EQ(BOOL_TRUE, objProc.isProcessRunning());
}

TEST(EngineProcessTest, WithoutPipesNothingIsWaitingAndNothingCanBeWritten) {
    EngineProcess objProc;
    EXPECT_EQ(0u, objProc.peekConsoleOutput());
    EXPECT_EQ(ERR_FAILURE, objProc.writeConsoleInput("usi\n", 4));
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(0u, objProc.readConsoleOutput(buf, sizeof(buf)));
    EXPECT_EQ('\0', buf[0]);
    EXPECT_EQ(BOOL_FALSE, objProc.isProcessRunning());
}

TEST(EngineProcessTest, TalksToAChildThroughItsPipes) {
    EngineProcess objProc;
    startEngine(objProc);

    // The answer is announced by a posted message, then read whole with a
    // zero byte behind it, as the buffer is larger.
    ASSERT_TRUE(send(objProc, "isready\n"));
    ASSERT_EQ(ERR_SUCCESS, objProc.waitConsoleOutput(nullptr, MSG_OUTPUT, 11, 22));
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    ASSERT_TRUE(takeOutputMessage(wParam, lParam));
    EXPECT_EQ(11u, wParam);
    EXPECT_EQ(22, lParam);
    const std::string answer = "readyok\r\n";
    ASSERT_TRUE(awaitBytes(objProc, answer.size()));
    char buf[32];
    std::memset(buf, 'x', sizeof(buf));
    EXPECT_EQ(answer.size(), objProc.readConsoleOutput(buf, sizeof(buf)));
    EXPECT_EQ(answer, std::string(buf));

    // A read that fills the buffer stores no zero byte; the rest waits.
    ASSERT_TRUE(send(objProc, "isready\n"));
    ASSERT_TRUE(awaitBytes(objProc, answer.size()));
    std::memset(buf, 'x', sizeof(buf));
    EXPECT_EQ(4u, objProc.readConsoleOutput(buf, 4));
    EXPECT_EQ("readx", std::string(buf, 5));
    EXPECT_EQ(answer.size() - 4, objProc.peekConsoleOutput());
    EXPECT_EQ(answer.size() - 4, objProc.readConsoleOutput(buf, sizeof(buf)));
    EXPECT_EQ("yok\r\n", std::string(buf));
}

TEST(EngineProcessTest, WaitingEndsWithoutAMessageWhenNothingComes) {
    EngineProcess objProc;
    startEngine(objProc);
    EXPECT_EQ(INFINITE, objProc.getWaitLimit());

    // A silent child: the wait ends at the limit.
    objProc.setWaitLimit(300);
    const DWORD tStart = GetTickCount();
    EXPECT_EQ(ERR_FAILURE, objProc.waitConsoleOutput(nullptr, MSG_OUTPUT, 0, 0));
    const DWORD msWaited = GetTickCount() - tStart;
    EXPECT_GE(msWaited, 250u);
    EXPECT_LT(msWaited, 1500u);

    // A child that has ended with nothing to read: the wait ends at once,
    // without a limit, and writing to it fails.
    objProc.setWaitLimit(INFINITE);
    ASSERT_TRUE(send(objProc, "quit\n"));
    EXPECT_EQ(ERR_FAILURE, objProc.waitConsoleOutput(nullptr, MSG_OUTPUT, 0, 0));
    EXPECT_EQ(BOOL_FALSE, objProc.isProcessRunning());
    EXPECT_FALSE(send(objProc, "isready\n"));
    char buf[8];
    EXPECT_EQ(0u, objProc.readConsoleOutput(buf, sizeof(buf)));
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    EXPECT_FALSE(takeOutputMessage(wParam, lParam));
}

TEST(EngineProcessTest, DestroyingEndsAChildStillRunning) {
    HANDLE hWatch = nullptr;
    {
        EngineProcess objProc;
        ASSERT_EQ(ERR_SUCCESS, objProc.createStandardInputPipe());
        ASSERT_EQ(ERR_SUCCESS, objProc.createStandardOutputPipe());
        const HANDLE hChild = objProc.createProcess(toolCommand("usi"));
        ASSERT_NE(nullptr, hChild);
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), hChild, GetCurrentProcess(), &hWatch,
                                    SYNCHRONIZE, FALSE, 0));
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(hWatch, 0));
    }
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hWatch, 5000));
    CloseHandle(hWatch);
}

TEST(EngineProcessTest, StartsOnTheParentsOwnHandlesWithoutPipes) {
    EngineProcess objProc;
    // The tool rejects the command with status 2: it ran.
    const HANDLE hChild = objProc.createProcess(toolCommand("no-such-command"));
    ASSERT_NE(nullptr, hChild);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hChild, 10000));
    DWORD dwStatus = 0;
    ASSERT_TRUE(GetExitCodeProcess(hChild, &dwStatus));
    EXPECT_EQ(2u, dwStatus);

    EngineProcess objMissing;
    EXPECT_EQ(nullptr, objMissing.createProcess("Z:\\no\\such\\program.exe"));
}

}  // namespace
