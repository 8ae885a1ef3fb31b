/*
 * Set sends a position at once when it is the first, frameMs is 0 or a frame has passed since the
 * last send, and otherwise holds it for the next Set or Flush.
 */
#include "ProgressBarFeed.h"

#include <commctrl.h>

#include "WindowHandle.h"

void ProgressBarFeed::Set(HWND bar, int percent, ULONGLONG frameMs)
{
    if (!bar)
        return;
    if (percent == m_sent) {
        // The bar already shows it, so a held position is dropped.
        m_held = -1;
        return;
    }
    if (m_sent == -1 || frameMs == 0 || GetTickCount64() - m_sentAt >= frameMs)
        Send(bar, percent);
    else
        m_held = percent;
}

void ProgressBarFeed::Flush(HWND bar)
{
    if (bar && m_held != -1)
        Send(bar, m_held);
}

void ProgressBarFeed::Restart()
{
    m_sent = m_held = -1;
}

void ProgressBarFeed::Send(HWND bar, int percent)
{
    m_held = -1;
    if (!IsUsableWindow(bar))
        return;
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    m_sent = percent;
    m_sentAt = GetTickCount64();
}
