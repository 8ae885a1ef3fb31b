/*
 * Maps the three GetMessageW outcomes to a LoopMessage, and drains only paint messages for loops
 * that must keep windows drawn, reposting any WM_QUIT so the owning loop still sees it.
 */
#include "ModalLoopMessage.h"

LoopMessage NextLoopMessage(MSG& msg)
{
    const BOOL bResult = ::GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns -1 on error, and msg then holds no usable message.
    if (bResult == -1)
        return LoopMessage::Failed;
    if (bResult == 0) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return LoopMessage::Quit;
    }
    return LoopMessage::Message;
}

bool DispatchPendingPaint()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        ::DispatchMessageW(&msg);
    }
    return true;
}
