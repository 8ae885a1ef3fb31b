#pragma once
// The message fetch of the toolkit's private loops (click tracking, tracked
// popups, tear-off, bar drags): a WM_QUIT met there is posted again with its
// exit code, so that the loop that owns it still ends the program.
#include "Framework.h"

enum class LoopMessage { Message, Quit, Failed };

// Takes the next message of the thread into msg.
LoopMessage NextLoopMessage(MSG& msg);
// Dispatches the thread's pending paint messages first (a drag loop keeps
// its windows painted); false when a WM_QUIT came instead, which
// PeekMessage hands out whatever its filter: it is posted again.
bool DispatchPendingPaint();
