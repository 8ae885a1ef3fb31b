#pragma once
// What one folder's save into a PST could not keep, gathered while the folder is exported
// and said in one text at its end: the failure that stopped the save (a full disk, say),
// entries the store refused and attachments left out. (Entries an ANSI store kept with "?"
// for some characters were saved: the reader counts them for the whole save.)
#include "CString.h"

class PstSaveOutcome {
public:
    void Clear();
    // The store took no more: the first reason is kept.
    void Failed(const CString& reason);
    void EntryRefused(const CString& subject, const CString& reason);
    void AttachmentLeftOut(const CString& subject, const CString& name);
    // Empty when the folder's entries all reached the PST whole.
    CString Text() const;

private:
    CString m_failure;
    CString m_refused, m_refusedReason;
    int m_nRefused = 0;
    CString m_attachments;
    int m_nAttachments = 0;
};
