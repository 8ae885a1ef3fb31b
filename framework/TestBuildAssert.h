#pragma once
// Assertions of the test build (ORBALIN_TEST_BUILD): a broken one writes what
// failed to the standard error and the debugger and ends the process at once,
// so the test that drove it fails whether it runs the code in its own process
// or in the program it started. Other builds compile none of it.
#ifdef ORBALIN_TEST_BUILD

[[noreturn]] void TestBuildAssertFailed(const char* lpszCondition, const char* lpszFileName, int nLine);

#define ORBALIN_TEST_ASSERT(f) ((f) ? (void)0 : TestBuildAssertFailed(#f, __FILE__, __LINE__))

#else

#define ORBALIN_TEST_ASSERT(f) ((void)0)

#endif
