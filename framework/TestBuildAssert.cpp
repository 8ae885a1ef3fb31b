#include "TestBuildAssert.h"

#ifdef ORBALIN_TEST_BUILD

#include <windows.h>

#include <cstdio>

void TestBuildAssertFailed(const char* lpszCondition, const char* lpszFileName, int nLine)
{
    char text[1024];
    std::snprintf(text, sizeof(text), "Test build assertion failed: %s, %s(%d)\n", lpszCondition, lpszFileName, nLine);
    std::fputs(text, stderr);
    std::fflush(stderr);
    ::OutputDebugStringA(text);
    // No message box, no handlers: a test must not wait on a process in this state.
    ::TerminateProcess(::GetCurrentProcess(), 3);
    for (;;)
        ::Sleep(INFINITE);
}

#endif
