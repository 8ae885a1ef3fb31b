#pragma once
#include <windows.h>

#include <string>

#include "CString.h"
#include "CArray.h"
#include "lnapi.h"
#include "ProgressBarFeed.h"
#include "PstSaveOutcome.h"

class CProgressCtrl;
class CRdoAppointment;
class CRdoAttachments;
class CRdoFolder;
class CRdoItems;
class CSpreadSheet;
class ICalendarGrid;
class IFolderTree;
class IWaitDialog;

// The engine's one object for reading Notes data: the session, the current database
// and view folder, and the windows the wizard lends it for progress. Every Notes
// error is caught here: its text becomes the last error and the call answers its
// failure value.
class CNotesReader {
public:
    CNotesReader();
    virtual ~CNotesReader();

    int Init();
    void Close();
    void SetLastError(const CString& text);
    CString GetLastError() const;

    // Database scan: the calendar, task and journal folders that hold entries.
    int ScanDatabase(const CString& path, const CString& server, CStringArray& folders, int quiet);
    static int FolderKindFromName(const CString& name, int entryCount);
    void ShowScanProgress(int folders, int entries, const CString& lastFolder);

    // Single item readers: never fail, a missing or unreadable item gives a default.
    CString ReadTextItem(const CString& name, LNDocument document);
    CString ReadDatetimesText(const CString& name, LNDocument document);
    LNDatetime ReadFirstDatetime(const CString& name, LNDocument document);
    CString ReadAttachmentList(LNDocument document, CStringArray* names = nullptr, CStringArray* sizes = nullptr);
    int DocumentKind(LNDocument document);

    // Folder preview into the calendar grid panel.
    void PreviewFolder(ICalendarGrid* panel, const CString& path);
    void FillPreviewGrid(ICalendarGrid* panel);

    // Folder export (save thread): mode 0 writes appointments into a PST folder,
    // mode 1 rows into a sheet.
    int ExportFolder(const CString& folderName, CRdoFolder& pstFolder, int mode, CSpreadSheet* sheet);
    void ExportFolderEntries(CRdoFolder& pstFolder, int mode, CSpreadSheet* sheet);
    // rtfTarget: the target takes the body as RTF (a PST), so it is read that way too.
    int ReadBody(LNDocument document, bool rtfTarget, int& isRtf, CString& rtfText, CString& plainText);
    // With removed given, the file is deleted when it has been read (*removed tells whether it was).
    CString ReadTextFile(const CString& path, bool* removed = nullptr);
    void CopyAttachments(LNDocument document, CRdoAttachments& attachments);
    void WriteItem(CRdoItems& items, LNDocument document, int isRtf, const CString& rtfText,
                   const CString& plainText, int mode, CSpreadSheet* sheet);
    // An appointment's start and end. A date that is missing, not a whole date (or no
    // date-time at all), or one the PST cannot hold takes the other's value; an entry left
    // with neither is not saved, so no appointment keeps a time of the export's day.
    enum DatesWritten { kAllDatesWritten, kSomeDatesWritten, kNoDateWritten };
    DatesWritten WriteDates(CRdoAppointment& item, LNDocument document, bool hasStart, bool hasEnd);
    static CString TemporaryDirectory();
    // Saves the PST folder, which makes the entries saved so far part of the file; false
    // when the store refused (a full disk): the folder's save then ends.
    bool SavePstFolder(CRdoFolder& pstFolder);

    // Domino servers and their databases.
    int GetServerList(CStringArray& servers);
    int GetServerDatabases(const CString& server, CStringArray& paths, CStringArray& names);

protected:
    // A non-zero status goes the way of a thrown one.
    void Check(LNSTATUS status);
    void SetLastErrorFromStatus(LNSTATUS status);
    bool WaitDialogUsable() const;
    void ShowWaitProgress(int percent);
    // Sends the wait dialog's bar the position held back from the last ShowWaitProgress.
    void FlushWaitProgress();
    void DeleteRtfFile(const CString& path);

    CString m_strLastError;
    std::string m_fileBytes;  // the bytes of the last text file read
    int m_bSessionStarted;
    int m_bDatabaseOpen;
    LNNotesSession m_session;
    LNDatabase m_database;
    LNViewFolder m_viewFolder;
    LNViewFolderArray m_viewFolders;
    LNSTATUS m_lastStatus;
    // Whether "ch111.rtf" may lie in the temporary directory (left by an earlier run, or
    // by a body export whose file could not be deleted). Deleting a file that is not
    // there is not free (a directory scan under Wine), and the entry loop would do it
    // twice for every body.
    bool m_bRtfFileMayExist = true;
    // The private folder of the temporary directory that the folder being exported
    // detaches its attachments into; empty until its first attachment.
    CString m_attachmentFolder;
    ProgressBarFeed m_folderBarFeed;
    ProgressBarFeed m_itemBarFeed;
    ProgressBarFeed m_waitBarFeed;
    // Subjects of the current folder's entries whose dates could not all be written.
    CString m_datesLeftOut;
    // What else the current folder's PST save could not keep.
    PstSaveOutcome m_pstOutcome;
    // The subject of the entry saved last, until the folder's save makes it part of the file,
    // and whether an ANSI store keeps it with "?" for some of its characters.
    CString m_entryAwaitingFolderSave;
    bool m_bAwaitingEntryLostCharacters = false;
    // The names of the current entry's attachments that could not be detached or added.
    CStringArray m_attachmentsLeftOut;

public:
    // Written by the wizard before a run; the windows are borrowed.
    CProgressCtrl* m_pFolderProgress;
    CProgressCtrl* m_pItemProgress;
    IFolderTree* m_pFolderTree;
    int m_nCancel;
    IWaitDialog* m_pWaitDialog;
    int m_nBodyTextType;
    // The PST being written keeps its text in the ANSI code page (set per folder by the
    // export controller): characters outside it are counted in the folder's outcome.
    bool m_bAnsiPst = false;
    // Entries saved into an ANSI PST with characters its code page lacks ("?" in their
    // place), counted over a whole save: whoever starts one sets it to 0.
    int m_nEntriesLostCharacters = 0;
    // Least time between two positions sent to a bar (the save's bars and the wait
    // dialog's); 0 sends every change. A bar moved 25 times a second still moves smoothly,
    // and each position costs the worker a round trip to the window's thread and a
    // painting there.
    ULONGLONG m_nBarFrameMs = 40;
};
