#pragma once
// What one folder's save into a PST could not keep, gathered while the folder is exported
// and said in one text at its end: the failure that stopped the save (a full disk, say),
// entries the store refused, attachments left out, and entries whose text an ANSI store
// could not hold.
#include "CString.h"

class PstSaveOutcome {
public:
    void Clear();
    // The store took no more: the first reason is kept.
    void Failed(const CString& reason);
    void EntryRefused(const CString& subject, const CString& reason);
    void AttachmentLeftOut(const CString& subject, const CString& name);
    void EntryLostCharacters() { ++m_nLostCharacters; }
    // Empty when the folder's entries all reached the PST whole.
    CString Text() const;

private:
    CString m_failure;
    CString m_refused, m_refusedReason;
    int m_nRefused = 0;
    CString m_attachments;
    int m_nAttachments = 0;
    int m_nLostCharacters = 0;
};
