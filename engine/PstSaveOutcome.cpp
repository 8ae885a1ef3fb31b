/*
 * Gathers a folder's save problems as they come, and Text joins them as lines separated by CRLF:
 * the failure first, then the count and quoted subjects of refused entries, then the count and
 * names of attachments left out.
 */
#include "PstSaveOutcome.h"

#include "SaveNotice.h"

namespace {

void AddLine(CString& text, const CString& line)
{
    if (!text.IsEmpty())
        text += L"\r\n";
    text += line;
}

void AddToList(CString& list, const CString& entry)
{
    if (!list.IsEmpty())
        list += L"; ";
    list += entry;
}

}  // namespace

void PstSaveOutcome::Clear()
{
    *this = PstSaveOutcome();
}

void PstSaveOutcome::Failed(const CString& reason)
{
    // An empty reason still records a failure, with a general message.
    if (m_failure.IsEmpty())
        m_failure = reason.IsEmpty() ? CString(L"The PST file could not be written.") : reason;
}

void PstSaveOutcome::EntryRefused(const CString& subject, const CString& reason)
{
    ++m_nRefused;
    AddToList(m_refused, L"\"" + subject + L"\"");
    // Only the first refusal reason is kept, and Text shows it once for all refused entries.
    if (m_refusedReason.IsEmpty())
        m_refusedReason = reason;
}

void PstSaveOutcome::AttachmentLeftOut(const CString& subject, const CString& name)
{
    ++m_nAttachments;
    AddToList(m_attachments, L"\"" + name + L"\" of \"" + subject + L"\"");
}

CString PstSaveOutcome::Text() const
{
    // The cause that stopped the save comes first: it is what the user must act on.
    CString text = m_failure;
    if (m_nRefused > 0) {
        CString line = SaveNotice::Counted(m_nRefused, L"entry was", L"entries were") + L" not saved in the PST";
        // A reason already given above is not repeated.
        if (!m_refusedReason.IsEmpty() && m_refusedReason != m_failure)
            line += L" (" + m_refusedReason + L")";
        // Example: two refusals give 2 entries were not saved in the PST (the reason): "A"; "B".
        AddLine(text, line + L": " + m_refused);
    }
    if (m_nAttachments > 0)
        AddLine(text, SaveNotice::Counted(m_nAttachments, L"attachment could not be detached or added and was",
                              L"attachments could not be detached or added and were") +
                          L" left out: " + m_attachments);
    return text;
}
