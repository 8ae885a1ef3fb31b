#include "CNotesReader.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "CException.h"
#include "COleDateTime.h"
#include "COleVariant.h"
#include "CProgressCtrl.h"
#include "CPstWriter.h"
#include "CRdoAppointment.h"
#include "CRdoAttachments.h"
#include "CRdoFolder.h"
#include "CRdoItems.h"
#include "CSpreadSheet.h"
#include "CalendarConversion.h"
#include "Guarded.h"
#include "ICalendarGrid.h"
#include "IFolderTree.h"
#include "IWaitDialog.h"
#include "NotesText.h"
#include "WindowHandle.h"

namespace {

constexpr int kCalendarEntry = 3;

HWND BarWindow(const CProgressCtrl* bar) {
    return bar ? bar->GetSafeHwnd() : nullptr;
}

}  // namespace

CNotesReader::CNotesReader()
    : m_bSessionStarted(0),
      m_bDatabaseOpen(0),
      m_lastStatus(LNNOERROR),
      m_pFolderProgress(nullptr),
      m_pItemProgress(nullptr),
      m_pFolderTree(nullptr),
      m_nCancel(0),
      m_pWaitDialog(nullptr),
      m_nBodyTextType(0) {}

CNotesReader::~CNotesReader() {
    Close();
}

int CNotesReader::Init() {
    LNSetThrowAllErrorsGlobal(TRUE);
    if (m_bSessionStarted) Close();
    try {
        m_lastStatus = m_session.Initialize(0, nullptr, 300);
        Check(m_lastStatus);
    } catch (...) {
        SetLastError(L"Unable to initlise lotus notes");
        m_bSessionStarted = 0;
        return 0;
    }
    m_bSessionStarted = 1;
    return 1;
}

void CNotesReader::Close() {
    if (m_bDatabaseOpen) {
        try {
            m_database.Close();
        } catch (...) {
        }
    }
    if (m_bSessionStarted) {
        try {
            m_session.Term();
        } catch (...) {
        }
    }
}

void CNotesReader::SetLastError(const CString& text) {
    m_strLastError = text;
}

CString CNotesReader::GetLastError() const {
    return m_strLastError;
}

void CNotesReader::Check(LNSTATUS status) {
    m_lastStatus = status;
    if (status != LNNOERROR) throw status;
}

void CNotesReader::SetLastErrorFromStatus(LNSTATUS status) {
    char text[512] = {};
    LNGetErrorMessageText(status, text, sizeof text);
    SetLastError(CString(text));  // from the ANSI code page
}

bool CNotesReader::WaitDialogUsable() const {
    return m_pWaitDialog && IsUsableWindow(m_pWaitDialog->GetDialogWindow());
}

void CNotesReader::ShowWaitProgress(int percent) {
    if (!WaitDialogUsable()) return;
    m_waitBarFeed.Set(m_pWaitDialog->GetProgressBarWindow(), percent, m_nBarFrameMs);
    const HWND status = m_pWaitDialog->GetStatusTextWindow();
    if (IsUsableWindow(status)) {
        InvalidateRect(status, nullptr, TRUE);
        UpdateWindow(status);
    }
}

void CNotesReader::FlushWaitProgress() {
    if (WaitDialogUsable()) m_waitBarFeed.Flush(m_pWaitDialog->GetProgressBarWindow());
}

// --- Database scan ---------------------------------------------------------

int CNotesReader::FolderKindFromName(const CString& name, int entryCount) {
    if (name == L"($Inbox)") return 8;
    if (name == L"($Sent)") return 10;
    if (name == L"($Trash)") return 7;
    if (name == L"My Contacts") return 4;
    if (name == L"($Alarms)" || name == L"($Calendar)" || name == L"($Meetings)") return 3;
    if (name == L"($JunkMail)") return 7;
    if (name == L"($Drafts)") return 1;
    if (name == L"($ToDo)") return 5;
    if (name == L"By Diary Date") return 9;
    return entryCount != 0 ? 2 : 1;
}

void CNotesReader::ShowScanProgress(int folders, int entries, const CString& lastFolder) {
    CString text;
    text.Format(L"Please wait, the file is being scanned for calendar items ...\r\n\r\nTotal Folder Found     :%d  "
                L"\r\nLast Folder Found     :",
                folders);
    text += lastFolder;
    if (!WaitDialogUsable()) return;
    const HWND status = m_pWaitDialog->GetStatusTextWindow();
    if (!IsUsableWindow(status)) return;
    SetWindowTextW(status, text);
    InvalidateRect(status, nullptr, TRUE);
    UpdateWindow(status);
}

int CNotesReader::ScanDatabase(const CString& path, const CString& server, CStringArray& folders, int quiet) {
    // A database that will not close must not block the next scan: its close is
    // swallowed like every close.
    if (m_bDatabaseOpen) {
        m_bDatabaseOpen = 0;
        try {
            m_database.Close();
        } catch (...) {
        }
    }
    try {
        Check(m_session.GetDatabase(CStringToLnString(path), &m_database, CStringToLnString(server)));
    } catch (LNSTATUS status) {
        SetLastErrorFromStatus(status);
        return 0;
    }
    if (m_nCancel) return 0;
    try {
        Check(m_database.Open());
    } catch (LNSTATUS status) {
        SetLastErrorFromStatus(status);
        m_bDatabaseOpen = 0;
        return 0;
    }
    m_bDatabaseOpen = 1;
    if (m_nCancel) return 0;

    try {
        Check(m_database.GetViewFolders(&m_viewFolders, TRUE));
        if (m_nCancel) return 0;
        const int count = m_viewFolders.GetCount();
        int foldersShown = 0;
        int entriesShown = 0;
        m_waitBarFeed.Restart();
        for (int i = 0; i < count && !m_nCancel; ++i) {
            if (!quiet) ShowWaitProgress((100 * i + 100) / count);
            LNViewFolder folder = m_viewFolders[i];
            try {
                Check(folder.Open(0));
            } catch (LNSTATUS) {
                continue;
            }
            const CString name = LnStringToCString(folder.GetName());
            const bool kept = folder.IsCalendar() || name.Find(L"$ToDo") >= 0 || name.Find(L"$Journal") >= 0 ||
                              name.Find(L"$Follow-Up") >= 0 || name.Find(L"By Diary Date") >= 0 ||
                              name.Find(L"By Category") >= 0 || name.Find(L"$All") >= 0 || name == L"($Meetings)";
            const int entries = kept ? folder.GetEntryCount() : 0;
            if (entries > 0) {
                folders.Add(name + L"\\");
                if (!quiet && m_pFolderTree && IsUsableWindow(m_pFolderTree->GetTreeWindow())) {
                    ++foldersShown;
                    entriesShown += entries;
                    const int image = FolderKindFromName(name, entries);
                    const HTREEITEM node = m_pFolderTree->InsertPath(name + L"\\", image, image);
                    m_pFolderTree->SetItemData(node, static_cast<DWORD_PTR>(entries));
                    m_pFolderTree->Expand(node, TVE_EXPAND);
                    m_pFolderTree->SetCheck(node, TRUE);
                    if (m_pWaitDialog) ShowScanProgress(foldersShown, entriesShown, name);
                }
            }
            Check(folder.Close());
        }
        if (!quiet) FlushWaitProgress();
    } catch (LNSTATUS status) {
        SetLastErrorFromStatus(status);
        return 0;
    }
    return 1;
}

// --- Single item readers ---------------------------------------------------

CString CNotesReader::ReadTextItem(const CString& name, LNDocument document) {
    try {
        const LNString itemName = CStringToLnString(name);
        if (!document.HasItem(itemName)) return CString();
        LNText item;
        Check(document.GetItem(itemName, &item));
        LNString text;
        Check(item.GetText(&text, ";"));
        return FlattenWhitespace(LnStringToCString(text));
    } catch (...) {
        return CString();
    }
}

namespace {

// An item name as 8-bit text of the ANSI code page (255 bytes at most); false when
// it does not fit.
bool AnsiItemName(const CString& name, char (&out)[256]) {
    out[0] = '\0';
    if (name.IsEmpty()) return true;
    const int n = WideCharToMultiByte(CP_ACP, 0, name.GetString(), name.GetLength(), out, 255, nullptr, nullptr);
    if (n <= 0) return false;
    out[n] = '\0';
    return true;
}

// Whether the document has the item, whatever it holds.
bool HasNamedItem(const CString& name, LNDocument& document) {
    char itemName[256];
    try {
        return AnsiItemName(name, itemName) && document.HasItem(itemName);
    } catch (...) {
        return false;
    }
}

}  // namespace

CString CNotesReader::ReadDatetimesText(const CString& name, LNDocument document) {
    try {
        char itemName[256];
        if (!AnsiItemName(name, itemName) || !document.HasItem(itemName)) return CString();
        LNDatetimes item;
        Check(document.GetItem(itemName, &item));
        LNString text;
        Check(item.GetText(&text, ";"));
        return CString(text.GetBuf(), static_cast<int>(text.GetBufLength()));
    } catch (...) {
        return CString();
    }
}

LNDatetime CNotesReader::ReadFirstDatetime(const CString& name, LNDocument document) {
    try {
        char itemName[256];
        if (AnsiItemName(name, itemName) && document.HasItem(itemName)) {
            LNDatetimes item;
            Check(document.GetItem(itemName, &item));
            return item[0];
        }
    } catch (...) {
    }
    SYSTEMTIME now;
    GetSystemTime(&now);
    LNDatetime value;
    try {
        value.SetDate(now.wMonth, now.wDay, now.wYear);
        value.SetTime(now.wHour, now.wMinute, now.wSecond, 0);
    } catch (...) {
    }
    return value;
}

CString CNotesReader::ReadAttachmentList(LNDocument document, CStringArray* names, CStringArray* sizes) {
    LNAttachmentArray attachments;
    try {
        Check(document.GetAttachments(&attachments));
    } catch (...) {
        return CString();
    }
    CString list;
    const int count = attachments.GetCount();
    for (int i = 0; i < count; ++i) {
        try {
            const LNAttachment attachment = attachments[i];
            // Name and size are both read before anything is appended, so the two
            // arrays stay in step when one of them cannot be read.
            const CString name = LnStringToCString(attachment.GetAttachmentName());
            CString size;
            size.Format(L" Size :%d ", static_cast<int>(attachment.GetFileSize()));
            if (names) names->Add(name);
            if (sizes) sizes->Add(size);
            list += name + size + L"\r\n";
        } catch (...) {
        }
    }
    return list;
}

int CNotesReader::DocumentKind(LNDocument document) {
    try {
        if (document.HasItem("MiddleInitial")) return 4;
        if (document.HasItem("Location")) return 3;
        if (document.HasItem("DueDate")) return 5;
        if (document.HasItem("DiaryDate")) return 9;
    } catch (...) {
    }
    return 2;
}

// --- Folder preview --------------------------------------------------------

void CNotesReader::PreviewFolder(ICalendarGrid* panel, const CString& path) {
    if (m_nCancel) return;
    CString name = path;
    if (!name.IsEmpty() && name[name.GetLength() - 1] == L'\\') name = name.Left(name.GetLength() - 1);
    try {
        const LNString folderName = CStringToLnString(name);
        if (!m_database.ViewFolderExists(folderName)) return;
        Check(m_database.GetViewFolder(folderName, &m_viewFolder));
        if (m_nCancel) return;
        Check(m_viewFolder.Open(0));
        if (LnStringToCString(m_viewFolder.GetName()) == name) FillPreviewGrid(panel);
        Check(m_viewFolder.Close());
    } catch (...) {
    }
}

void CNotesReader::FillPreviewGrid(ICalendarGrid* panel) {
    if (m_nCancel || !panel) return;
    unsigned count = 0;
    try {
        count = static_cast<unsigned>(m_viewFolder.GetEntryCount());
    } catch (...) {
        return;
    }
    m_waitBarFeed.Restart();
    for (unsigned i = 0; i < count && !m_nCancel; ++i) {
        ShowWaitProgress(static_cast<int>((100 * i + 100) / (count + 4)));
        LNDocument document;
        try {
            const LNVFEntry entry = m_viewFolder[static_cast<LNINT>(i)];
            Check(entry.GetDocument(&document));
            Check(document.Open(0));
        } catch (...) {
            continue;
        }
        const CString subject = ReadTextItem(L"Subject", document);
        const CString from = ReadTextItem(L"From", document);
        const CString sendTo = ReadTextItem(L"SendTo", document);
        if (DocumentKind(document) == kCalendarEntry) {
            const CString separator = L"\r\n ";
            CString text = L"Subject : " + subject + separator;
            text += L"From : " + StripCanonicalName(from) + separator;
            text += L"To : " + StripCanonicalName(sendTo) + separator;
            text += L"Location : " + ReadTextItem(L"Location", document) + separator;
            text += L"Start Date : " + ReadDatetimesText(L"STARTDATETIME", document) + separator;
            text += L"End Date : " + ReadDatetimesText(L"EndDateTime", document) + separator;
            text += L"Attachment : " + ReadAttachmentList(document) + separator;
            panel->AddField(0, text, 4, subject);
        }
        try {
            document.Close();
        } catch (...) {
        }
    }
    FlushWaitProgress();
}

// --- Domino servers --------------------------------------------------------

int CNotesReader::GetServerList(CStringArray& servers) {
    try {
        LNText names;
        try {
            Check(m_session.GetServerNames(&names));
        } catch (LNSTATUS) {
            SetLastError(L"Unable to find server, please try after some time");
            return 0;
        }
        const int count = names.GetCount();
        for (int i = 0; i < count; ++i) {
            try {
                servers.Add(LnStringToCString(names[i]));
            } catch (...) {
            }
        }
    } catch (LNSTATUS status) {
        SetLastErrorFromStatus(status);
        return 0;
    }
    return 1;
}

int CNotesReader::GetServerDatabases(const CString& server, CStringArray& paths, CStringArray& names) {
    try {
        LNDatabaseArray databases;
        try {
            Check(m_session.GetDatabases(&databases, CStringToLnString(server), LNString(""), 5));
        } catch (LNSTATUS) {
            SetLastError(L"Unable to find database from server, please try after some time");
            return 0;
        }
        const int count = databases.GetCount();
        if (count == 0) {
            SetLastError(L"No file found in selected server");
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            if (m_nCancel) return 1;
            try {
                LNDatabase database = databases[i];
                Check(database.Open());
                const CString path = LnStringToCString(database.GetFilepath());
                const CString name = LnStringToCString(database.GetFilename());
                Check(database.Close());
                paths.Add(path);
                names.Add(name);
            } catch (...) {
            }
        }
    } catch (LNSTATUS status) {
        SetLastErrorFromStatus(status);
        return 0;
    }
    return 1;
}

// --- Folder export ---------------------------------------------------------

namespace {

// The last component of an attachment name, made a plain file name of the temporary
// directory: the name comes from the database and may hold "..\", a drive, a UNC
// path or a device name.
CString SafeAttachmentFileName(const CString& name) {
    CString file = name;
    const int cut = std::max({file.ReverseFind(L'\\'), file.ReverseFind(L'/'), file.ReverseFind(L':')});
    if (cut >= 0) file = file.Mid(cut + 1);
    for (int i = 0; i < file.GetLength(); ++i) {
        const wchar_t c = file[i];
        if (c < 32 || wcschr(L"<>\"|?*", c)) file.SetAt(i, L'_');
    }
    file.TrimRight(L". ");
    if (file.IsEmpty()) return L"attachment";
    CString stem = file;
    const int dot = stem.Find(L'.');
    if (dot >= 0) stem = stem.Left(dot);
    stem.TrimRight(L" ");
    static const wchar_t* const reserved[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    bool device = false;
    for (const wchar_t* r : reserved) device = device || stem.CompareNoCase(r) == 0;
    if (stem.GetLength() == 4 && (stem.Left(3).CompareNoCase(L"COM") == 0 || stem.Left(3).CompareNoCase(L"LPT") == 0) &&
        stem[3] >= L'0' && stem[3] <= L'9')
        device = true;
    return device ? L"_" + file : file;
}

// Where an attachment is detached in the private folder: under its own safe name when
// that is short, else under a short name that keeps the extension (a file name holds at
// most 255 characters, on some file systems 255 bytes, and a path MAX_PATH). The PST
// entry keeps the attachment's own name either way.
CString TemporaryAttachmentPath(const CString& folder, const CString& name, int index) {
    constexpr int kLongestName = 64;
    const CString file = SafeAttachmentFileName(name);
    if (file.GetLength() <= kLongestName && folder.GetLength() + file.GetLength() < MAX_PATH) return folder + file;
    const int dot = file.ReverseFind(L'.');
    const CString extension = dot > 0 && file.GetLength() - dot <= 16 ? file.Mid(dot) : CString();
    CString shortName;
    shortName.Format(L"attachment%d%s", index + 1, extension.GetString());
    return folder + shortName;
}

// When a process started: with its id, it names one run of the program.
ULONGLONG ProcessStart(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// Whether the run that made a private folder still goes on. A process that cannot be
// looked at is taken as running: its folder is left alone.
bool RunGoesOn(DWORD processId, ULONGLONG started) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    // Another process under a reused id started at another time.
    const bool goesOn = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE &&
                        ProcessStart(process) == started;
    CloseHandle(process);
    return goesOn;
}

// Removes a private folder with the files in it; a folder that holds anything else stays.
void RemovePrivateFolder(const CString& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW(folder + L"*", &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const CString file = folder + found.cFileName;
            SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder);
}

// A run killed while it detached attachments left its private folder, with what it had
// detached, in the user's temporary directory, and no later run makes the same folder
// again: the folders of runs that no longer go on are removed.
void RemoveFoldersOfEndedRuns(const CString& tempDirectory) {
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW(tempDirectory + L"orb*", &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        unsigned long processId = 0;
        unsigned long long started = 0;
        unsigned count = 0;
        if (swscanf(found.cFileName, L"orb%lu-%llx-%u", &processId, &started, &count) != 3) continue;
        // Only a name exactly of this form is a private folder.
        CString name;
        name.Format(L"orb%lu-%llx-%u", processId, started, count);
        if (name != found.cFileName || RunGoesOn(processId, started)) continue;
        RemovePrivateFolder(tempDirectory + found.cFileName + L"\\");
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

// A new, empty folder of its own in the temporary directory, so that a detached file
// never meets a file that was there before; empty when none could be made. Its name
// tells the run that made it: the process's id and start.
CString NewPrivateFolder(const CString& tempDirectory) {
    RemoveFoldersOfEndedRuns(tempDirectory);
    const unsigned long long started = ProcessStart(GetCurrentProcess());
    for (unsigned n = 0; n < 1000; ++n) {
        CString folder;
        folder.Format(L"%sorb%lu-%llx-%u", tempDirectory.GetString(), GetCurrentProcessId(), started,
                      GetTickCount() + n);
        if (CreateDirectoryW(folder, nullptr)) return folder + L"\\";
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return CString();
}

}  // namespace

CString CNotesReader::TemporaryDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH, buffer);
    CString directory = n > 0 && n < MAX_PATH ? CString(buffer) : CString();
    if (directory.IsEmpty() || directory[directory.GetLength() - 1] != L'\\') directory += L"\\";
    return directory;
}

int CNotesReader::ExportFolder(const CString& folderName, CRdoFolder& pstFolder, int mode, CSpreadSheet* sheet) {
    if (folderName.IsEmpty()) return 0;
    m_datesLeftOut.Empty();
    m_pstOutcome.Clear();
    CString name = folderName;
    if (name[name.GetLength() - 1] == L'\\') name = name.Left(name.GetLength() - 1);
    try {
        const LNString lookup = CStringToLnString(name);
        if (!m_database.ViewFolderExists(lookup)) return 1;
        m_lastStatus = m_database.GetViewFolder(lookup, &m_viewFolder);
        Check(m_lastStatus);
        Check(m_viewFolder.Open(0));
        if (LnStringToCString(m_viewFolder.GetName()) == name) {
            ExportFolderEntries(pstFolder, mode, sheet);
            if (mode == 0) SavePstFolder(pstFolder);
        }
        Check(m_viewFolder.Close());
        CString outcome = m_pstOutcome.Text();
        if (!m_datesLeftOut.IsEmpty()) {
            if (!outcome.IsEmpty()) outcome += L"\r\n";
            outcome += L"Dates that are missing, unreadable or before the year 1601 (which a PST cannot hold) "
                       L"were left out of: " + m_datesLeftOut;
        }
        if (!outcome.IsEmpty()) {
            SetLastError(outcome);
            return 0;
        }
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    SetLastError(L"Error while parsing folders");
    return 0;
}

void CNotesReader::ExportFolderEntries(CRdoFolder& pstFolder, int mode, CSpreadSheet* sheet) {
    if (m_nCancel) return;
    // The bars may have been moved since the last folder: the first position of each is sent.
    m_folderBarFeed.Restart();
    m_itemBarFeed.Restart();
    m_itemBarFeed.Set(BarWindow(m_pItemProgress), 0, m_nBarFrameMs);
    const CString tempDirectory = TemporaryDirectory();
    // The folder's attachments share one private folder, made at the first of them: a
    // folder made and removed for every entry cost the save a few requests to Wine's
    // server each time. It goes however the loop ends.
    struct AttachmentFolderScope {
        CString& folder;
        ~AttachmentFolderScope() {
            if (!folder.IsEmpty()) RemoveDirectoryW(folder);
            folder.Empty();
        }
    } attachmentFolderScope{m_attachmentFolder};
    CRdoItems items;
    if (mode == 0) items.AttachDispatch(pstFolder.GetItems());
    const int count = static_cast<int>(m_viewFolder.GetEntryCount());
    bool documentOpened = false;
    for (int i = 0; i < count && !m_nCancel; ++i) {
        // A sheet that takes no more rows (refused, or its disk full) ends the folder.
        if (mode == 1 && sheet && !sheet->IsWritable()) break;
        if (i == 0 && m_pFolderProgress && IsUsableWindow(m_pFolderProgress->GetSafeHwnd()))
            SetWindowTextW(m_pFolderProgress->GetSafeHwnd(), L"");
        m_folderBarFeed.Set(BarWindow(m_pFolderProgress), (i + 1) * 100 / count, m_nBarFrameMs);
        m_itemBarFeed.Set(BarWindow(m_pItemProgress), 0, m_nBarFrameMs);
        LNDocument document;
        try {
            const LNVFEntry entry = m_viewFolder[static_cast<LNINT>(i)];
            if (entry.GetDocument(&document) != LNNOERROR) continue;
            if (document.Open(0) != LNNOERROR) continue;
        } catch (...) {
            continue;
        }
        if (DocumentKind(document) == kCalendarEntry) {
            int isRtf = 0;
            CString rtfText, plainText;
            try {
                ReadBody(document, mode == 0, isRtf, rtfText, plainText);
            } catch (...) {
            }
            // A stop during the body's read-back leaves it cut short: the entry is not written.
            if (!m_nCancel) {
                try {
                    WriteItem(items, document, isRtf, rtfText, plainText, mode, sheet);
                } catch (CException* e) {
                    e->Delete();
                } catch (...) {
                }
            }
        }
        try {
            document.Close();
        } catch (...) {
        }
        documentOpened = true;
        // An entry a stop interrupted was not written: it does not count as done.
        if (m_nCancel) break;
        // A store that takes nothing more (a full disk) ends the folder's save.
        if (mode == 0 && !SavePstFolder(pstFolder)) break;
        m_itemBarFeed.Set(BarWindow(m_pItemProgress), 100, m_nBarFrameMs);
    }
    m_folderBarFeed.Flush(BarWindow(m_pFolderProgress));
    m_itemBarFeed.Flush(BarWindow(m_pItemProgress));
    // Nothing in the program writes this file; removing it once per folder rather than
    // after every entry keeps the same end state without a lookup per entry.
    if (documentOpened) DeleteFileW(tempDirectory + L"aasseedd.eml");
    items.ReleaseDispatch();
}

bool CNotesReader::SavePstFolder(CRdoFolder& pstFolder) {
    try {
        pstFolder.Save();
        m_entryAwaitingFolderSave.Empty();
        if (m_bAwaitingEntryLostCharacters) ++m_nEntriesLostCharacters;
        m_bAwaitingEntryLostCharacters = false;
        return true;
    } catch (CException* e) {
        const CString reason = ExceptionText(e);
        e->Delete();
        // The entry saved last did not become part of the file.
        if (!m_entryAwaitingFolderSave.IsEmpty()) m_pstOutcome.EntryRefused(m_entryAwaitingFolderSave, reason);
        m_entryAwaitingFolderSave.Empty();
        m_bAwaitingEntryLostCharacters = false;
        m_pstOutcome.Failed(reason);
        return false;
    }
}

int CNotesReader::ReadBody(LNDocument document, bool rtfTarget, int& isRtf, CString& rtfText, CString& plainText) {
    const CString rtfPath = TemporaryDirectory() + L"ch111.rtf";
    DeleteRtfFile(rtfPath);
    isRtf = 0;
    try {
        if (document.RefreshObjectFromNoteHandle() != LNNOERROR) return 0;
    } catch (...) {
        return 0;
    }
    LNRichText richText;
    bool haveRichText = false;
    try {
        const LNITEMTYPE type = document.GetItemType("Body");
        if (type == LNITEMTYPE_RICHTEXT) {
            haveRichText = document.GetItem("Body", &richText) == LNNOERROR;
        } else if (type == LNITEMTYPE_TEXTLIST || type == LNITEMTYPE_TEXT) {
            // A plain-text Body is a body too: it is read like a text list.
            LNText text;
            if (document.GetItem("Body", &text) == LNNOERROR) {
                LNString value;
                text.GetText(&value, ";");
                plainText = LnStringToCString(value);
            }
            return 1;
        } else {
            return 1;
        }
    } catch (...) {
        haveRichText = false;
    }
    DeleteRtfFile(rtfPath);
    if (!haveRichText) return 1;
    try {
        LNString first;
        if (richText.GetText(&first) == LNWARN_MORE_TEXT) {
            const LNRichText copy = richText;
            LNRTCursor cursor, end;
            copy.GetCursor(&cursor);
            copy.GetEndCursor(&end);
            CString text;
            LNSTATUS status;
            do {
                LNString piece;
                status = copy.GetText(&cursor, end, &piece);
                text += LnStringToCString(piece);
            } while (status == LNWARN_MORE_TEXT);
            plainText = text;
        } else {
            plainText = LnStringToCString(first);
        }
    } catch (...) {
    }
    // A sheet takes the plain text only: its export would write and read the RTF for nothing.
    if (m_nBodyTextType != 2 || !rtfTarget) return 1;
    try {
        LNRTCursor start, end;
        m_bRtfFileMayExist = true;
        if (richText.GetCursor(&start) == LNNOERROR && richText.GetEndCursor(&end) == LNNOERROR &&
            richText.Export(CStringToLnString(rtfPath), start, end, "RTF") == LNNOERROR) {
            bool removed = false;
            const CString text = ReadTextFile(rtfPath, &removed);
            if (removed) m_bRtfFileMayExist = false;
            if (!text.IsEmpty()) {
                rtfText = text;
                isRtf = 1;
            }
        }
    } catch (...) {
    }
    // The body is in memory now: its file goes at once, so none is left behind when the
    // export ends, stops or fails after this entry.
    DeleteRtfFile(rtfPath);
    return 1;
}

void CNotesReader::DeleteRtfFile(const CString& path) {
    if (!m_bRtfFileMayExist) return;
    // A file that could not be deleted (in use) is tried again before the next body.
    m_bRtfFileMayExist = !DeleteFileW(path) && ::GetLastError() != ERROR_FILE_NOT_FOUND;
}

CString CNotesReader::ReadTextFile(const CString& path, bool* removed) {
    // Read as bytes in one go and kept with its line ends: RTF depends on them (a control
    // word ends at a line break). A file to remove goes when its handle closes: deleting it
    // after would open it once more, a round trip to the server under Wine for every body.
    const DWORD access = removed ? GENERIC_READ | DELETE : GENERIC_READ;
    const HANDLE file = CreateFileW(path, access, FILE_SHARE_READ | (removed ? FILE_SHARE_DELETE : 0), nullptr,
                                    OPEN_EXISTING, removed ? FILE_FLAG_DELETE_ON_CLOSE : 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return CString();
    if (removed) *removed = true;
    // One read of the size the file has, into a buffer kept from body to body: a further
    // read to find the end is another call into Wine, and a buffer made for each body is a
    // large block of Wine's heap.
    std::string& bytes = m_fileBytes;
    bytes.clear();
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < MAXDWORD) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    const size_t lines = bytes.empty() ? 0 : std::count(bytes.begin(), bytes.end() - 1, '\n') + 1;
    if (lines == 0) return CString();
    // The item bar shows the share a whole body takes of an entry's work: one position
    // for the body, not one per line.
    m_itemBarFeed.Set(BarWindow(m_pItemProgress), static_cast<int>(100 * lines / (10 + lines)), m_nBarFrameMs);
    if (m_nCancel) return CString();
    // RTF is 7-bit text (other characters are escaped); the ANSI code page covers the rest.
    return AnsiCodePage::Decode(bytes);
}

void CNotesReader::CopyAttachments(LNDocument document, CRdoAttachments& attachments) {
    const CString tempDirectory = TemporaryDirectory();
    m_attachmentsLeftOut.RemoveAll();
    LNAttachmentArray array;
    try {
        if (document.GetAttachments(&array) != LNNOERROR) {
            attachments.ReleaseDispatch();
            return;
        }
    } catch (...) {
        attachments.ReleaseDispatch();
        return;
    }
    for (int i = 0; i < array.GetCount() && !m_nCancel; ++i) {
        // An attachment whose name cannot be read is named by its place.
        CString name;
        name.Format(L"attachment %d", i + 1);
        try {
            name = LnStringToCString(array[i].GetAttachmentName());
            if (m_attachmentFolder.IsEmpty()) m_attachmentFolder = NewPrivateFolder(tempDirectory);
            if (m_attachmentFolder.IsEmpty()) {
                // Nowhere to detach to: this attachment and the rest are left out.
                m_attachmentsLeftOut.Add(name);
                for (int rest = i + 1; rest < array.GetCount(); ++rest) {
                    CString restName;
                    restName.Format(L"attachment %d", rest + 1);
                    Guarded([&] { restName = LnStringToCString(array[rest].GetAttachmentName()); });
                    m_attachmentsLeftOut.Add(restName);
                }
                break;
            }
            const CString path = TemporaryAttachmentPath(m_attachmentFolder, name, i);
            if (array[i].Detach(CStringToLnString(path)) != LNNOERROR) {
                m_attachmentsLeftOut.Add(name);
            } else {
                // A file that cannot be deleted would meet the next attachment of its name:
                // the attachments after it go into a new folder.
                struct Remove {
                    const CString& file;
                    CString& folder;
                    ~Remove() {
                        if (!DeleteFileW(file)) folder.Empty();
                    }
                } remove{path, m_attachmentFolder};
                COleVariant source(path), kind(1L, VT_I4), position(static_cast<long>(i + 1), VT_I4), display(name);
                COleDispatchDriver added(attachments.Add(source, kind, position, display));
            }
        } catch (CException* e) {
            e->Delete();
            m_attachmentsLeftOut.Add(name);
        } catch (...) {
            m_attachmentsLeftOut.Add(name);
        }
    }
    attachments.ReleaseDispatch();
}

void CNotesReader::WriteItem(CRdoItems& items, LNDocument document, int isRtf, const CString& rtfText,
                             const CString& plainText, int mode, CSpreadSheet* sheet) {
    const CString subject = ReadTextItem(L"Subject", document);
    const CString senderName = StripCanonicalName(ReadTextItem(L"From", document));
    const CString senderAddress = SenderAddressFromName(ReadTextItem(L"From", document));
    const CString recipients = ReadTextItem(L"SendTo", document);
    const CString location = ReadTextItem(L"Location", document);
    const CString startText = ReadDatetimesText(L"STARTDATETIME", document);
    const CString endText = ReadDatetimesText(L"EndDateTime", document);
    const CString attachmentList = ReadAttachmentList(document);

    if (mode == 1) {
        if (!sheet) return;
        const CString* values[] = {&subject,   &senderName, &senderAddress,  &recipients, &location,
                                   &startText, &endText,    &attachmentList, &plainText};
        CStringArray row;
        row.SetSize(static_cast<INT_PTR>(std::size(values)));
        for (INT_PTR i = 0; i < row.GetSize(); ++i)
            row[i] = *values[i];
        if (sheet->AddRow(row)) return;
        if (sheet->GetLastError() != L"No header row. Add header row first") return;
        CStringArray headers;
        for (const wchar_t* header : {L"Subject", L"From", L"From Email", L"Send To", L"Location", L"Start Date",
                                      L"End Date", L"Attachment", L"Body"})
            headers.Add(header);
        sheet->AddHeaders(headers);
        sheet->AddRow(row);
        return;
    }
    if (mode != 0) return;
    try {
        COleVariant messageClass(L"IPM.Appointment");
        CRdoAppointment item(items.Add(messageClass));
        item.SetSubject(subject);
        item.SetTo(RecipientAddressesFromNames(recipients));
        item.SetSenderAddress(senderAddress);
        item.SetSenderName(senderName);
        if (isRtf == 1) {
            item.SetRtfBody(rtfText);
            const CString body = item.GetBody();
            if (body.IsEmpty() || body.GetLength() < plainText.GetLength()) item.SetBody(plainText);
        } else {
            item.SetBody(plainText);
        }
        item.SetLocation(location);
        const DatesWritten dates = WriteDates(item, document, !startText.IsEmpty(), !endText.IsEmpty());
        if (dates != kAllDatesWritten) {
            if (!m_datesLeftOut.IsEmpty()) m_datesLeftOut += L"; ";
            m_datesLeftOut += L"\"" + subject + (dates == kNoDateWritten ? L"\" (not saved)" : L"\"");
            if (dates == kNoDateWritten) return;
        }
        item.SetSentFlag(TRUE);
        CRdoAttachments attachments(item.GetAttachments());
        CopyAttachments(document, attachments);
        // A stop in the attachment loop leaves attachments out: the entry is saved whole or not at all.
        if (m_nCancel) return;
        CRdoFolder saver(item.m_lpDispatch, FALSE);
        saver.Save();
        m_entryAwaitingFolderSave = subject;
        for (INT_PTR i = 0; i < m_attachmentsLeftOut.GetSize(); ++i)
            m_pstOutcome.AttachmentLeftOut(subject, m_attachmentsLeftOut[i]);
        if (m_bAnsiPst) {
            bool kept = true;
            // The attachment list holds the attachments' names.
            for (const CString* text :
                 {&subject, &senderName, &senderAddress, &recipients, &location, &plainText, &attachmentList})
                kept = kept && AnsiCodePage::Keeps(*text);
            // Counted once the folder's save makes the entry part of the file.
            m_bAwaitingEntryLostCharacters = !kept;
        }
    } catch (CException* e) {
        // The entry is not in the PST: the folder's outcome names it.
        m_pstOutcome.EntryRefused(subject, ExceptionText(e));
        e->Delete();
    } catch (...) {
        m_pstOutcome.EntryRefused(subject, CString());
    }
}

CNotesReader::DatesWritten CNotesReader::WriteDates(CRdoAppointment& item, LNDocument document, bool hasStart,
                                                    bool hasEnd) {
    const COleDateTime start = hasStart ? DatetimeToOleDate(ReadFirstDatetime(L"STARTDATETIME", document)) : COleDateTime();
    const COleDateTime end = hasEnd ? DatetimeToOleDate(ReadFirstDatetime(L"EndDateTime", document)) : COleDateTime();
    // A value without a whole date (a time alone, a year before 100) is no date: set, it
    // would read as 30 December 1899.
    const bool startWritten = hasStart && start.GetStatus() == COleDateTime::valid && Guarded([&] { item.SetStart(start); });
    const bool endWritten = hasEnd && end.GetStatus() == COleDateTime::valid && Guarded([&] { item.SetEnd(end); });
    // Setting the start keeps the object model's default duration: the end is set
    // again, to the start when the entry has none.
    if (startWritten && !endWritten) {
        item.SetEnd(start);
    } else if (endWritten && !startWritten) {
        item.SetStart(end);
        item.SetEnd(end);
    }
    // Without any date the appointment would keep the store's default, the time of the
    // run: it is not saved.
    if (!startWritten && !endWritten) return kNoDateWritten;
    // A date item that holds no date-time (words, a number, an empty list) is no date
    // either, and is named as an unreadable one is; only an item that is not there at
    // all is taken as missing.
    const bool startGiven = hasStart || HasNamedItem(L"STARTDATETIME", document);
    const bool endGiven = hasEnd || HasNamedItem(L"EndDateTime", document);
    return startWritten == startGiven && endWritten == endGiven ? kAllDatesWritten : kSomeDatesWritten;
}
