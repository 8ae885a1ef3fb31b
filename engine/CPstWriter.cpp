/*
 * Writes Notes folders into a PST through a Redemption session. Open logs on, puts a blank
 * template at a new file's path, and adds the file as the store m_store. GetOrCreateFolder then
 * walks a backslash path from the store's root, finding each level by a case-insensitive name
 * match or creating it, and leaves the last level in m_currentFolder. Close saves the store and
 * logs off, which is what puts the last saves on the disk. Every COM call runs inside Guarded, and
 * a false result from it is taken as that step's failure.
 */
#include "CPstWriter.h"

#include "AfxOle.h"
#include "AnsiCodePage.h"
#include "COleVariant.h"
#include "Guarded.h"
#include "PstTemplateResource.h"

#include <string>

namespace {

bool FileExists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// An ANSI PST (header version below 23) stores text in the ANSI code page.
bool IsAnsiPstFile(const CString& path)
{
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    unsigned char header[12] = {};
    DWORD read = 0;
    const bool ok = ReadFile(file, header, sizeof header, &read, nullptr) && read == sizeof header;
    CloseHandle(file);
    // The version is the little-endian word in bytes 10 and 11. A file that cannot be opened, or
    // is shorter than 12 bytes, counts as not ANSI.
    return ok && (header[10] | header[11] << 8) < 23;
}

// Folder names are matched as Outlook matches them: in any letter case.
bool SameFolderName(const CString& a, const CString& b)
{
    return CompareStringOrdinal(a, a.GetLength(), b, b.GetLength(), TRUE) == CSTR_EQUAL;
}

}

namespace {

// A folder name an ANSI store keeps as it is: every character the code page lacks is
// written as its code point ("{U+4F1A}"), so that names which would all become "??"
// stay apart and the same Notes folder finds its PST folder again.
CString AnsiFolderName(const CString& name)
{
    if (AnsiCodePage::Keeps(name))
        return name;
    CString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        // A high surrogate followed by a low one is one character of two units; a lone surrogate
        // is handled as one unit.
        const int units = IS_HIGH_SURROGATE(name[i]) && i + 1 < name.GetLength() && IS_LOW_SURROGATE(name[i + 1]) ? 2 : 1;
        const CString character = name.Mid(i, units);
        if (AnsiCodePage::Keeps(character)) {
            out += character;
        } else {
            // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is
            // written as "{U+1F600}".
            const unsigned codePoint = units == 2 ? 0x10000u + ((name[i] - 0xD800u) << 10) + (name[i + 1] - 0xDC00u)
                                                  : static_cast<unsigned>(name[i]);
            CString escaped;
            escaped.Format(L"{U+%04X}", codePoint);
            out += escaped;
        }
        // The loop's own ++i then steps past the low surrogate of a pair.
        i += units - 1;
    }
    return out;
}

}

CPstWriter::CPstWriter() = default;

CPstWriter::~CPstWriter()
{
    Close();
    m_currentFolder.ReleaseDispatch();
    m_store.ReleaseDispatch();
    m_stores.ReleaseDispatch();
    m_session.ReleaseDispatch();
}

CString CPstWriter::UniquePstPath(const CString& pstPath)
{
    CString path = pstPath;
    path.MakeUpper();
    // Only the file's own ".PST" takes the number: one in a folder name stays as it is.
    int last = -1;
    // Example: "c:\a.pst\b.pst" becomes "C:\A.PST\B.PST", and the last match gives
    // "C:\A.PST\B(1).PST", or "(2)" if that file exists.
    for (int at = path.Find(L".PST"); at >= 0; at = path.Find(L".PST", at + 1))
        last = at;
    if (last < 0)
        return CString();
    for (int n = 1;; ++n) {
        CString number;
        number.Format(L"(%d)", n);
        const CString candidate = path.Left(last) + number + path.Mid(last);
        if (!FileExists(candidate))
            return candidate;
    }
}

int CPstWriter::Open(const CString& pstPath, bool keepExisting)
{
    if (m_stopFlag)
        return 0;
    bool loggedOn = false;
    Guarded([&] { loggedOn = m_session.GetLoggedOn() != FALSE; });
    // A session still logged on from an earlier file is closed first. If that close fails, nothing
    // is opened.
    if (loggedOn && !Guarded([&] { Close(); }))
        return 0;
    CString path = pstPath;
    if (!keepExisting && FileExists(path)) {
        path = UniquePstPath(pstPath);
        // A name with no ".PST" cannot be numbered, so an existing file is never written over.
        if (path.IsEmpty())
            return 0;
    }
    m_pstPath = path;
    AfxOleInit();
    // The stop request is checked again after OLE start-up, before the session is created.
    if (m_stopFlag)
        return 0;
    if (!m_session.CreateDispatch(L"Redemption.RDOSession"))
        return 0;
    int added = 0;
    Guarded([&] {
        m_session.Logon(COleVariant(L""), COleVariant(0L), COleVariant(0L), COleVariant(1L), COleVariant(0L),
                        COleVariant(0L));
        if (!keepExisting)
            WriteBlankTemplate(path);
        added = AddStore(path, keepExisting) ? 1 : 0;
    });
    // Stays 0 when any guarded step failed, even if the logon succeeded.
    return added;
}

bool CPstWriter::SessionStarted()
{
    bool loggedOn = false;
    if (m_session.m_lpDispatch)
        Guarded([&] { loggedOn = m_session.GetLoggedOn() != FALSE; });
    return loggedOn;
}

int CPstWriter::WriteBlankTemplate(const CString& pstPath)
{
    const CString version = m_session.GetVersion();
    // A session version that begins with 8, 9 or 10 gets the ANSI template; any other gets the
    // Unicode one.
    const bool ansi = version.Left(1) == L"8" || version.Left(1) == L"9" || version.Left(2) == L"10";
    if (m_mainFrame)
        m_mainFrame->ExtractPstTemplate(pstPath, ansi ? PstTemplateResource::Ansi : PstTemplateResource::Unicode);
    return 1;
}

bool CPstWriter::AddStore(const CString& pstPath, bool keepExisting)
{
    if (m_stopFlag || !m_session.m_lpDispatch)
        return false;
    bool ok = false;
    Guarded([&] {
        m_stores.AttachDispatch(m_session.GetStores());
        if (!m_stores.m_lpDispatch)
            return;
        m_store.AttachDispatch(m_stores.AddPstStore(pstPath, COleVariant(0L), COleVariant(0L)));
        // Only a store made for a new file is renamed, so an existing file keeps its own name.
        if (!keepExisting)
            m_store.SetName(CString(L"Quillmark ") + pstPath);
        ok = m_store.m_lpDispatch != nullptr;
        // Taken from the file's header once the store is added, so StoredFolderName knows whether
        // names need escaping.
        m_ansiStore = ok && IsAnsiPstFile(pstPath);
    });
    return ok;
}

bool CPstWriter::Close()
{
    bool closed = true;
    m_closeFailure.Empty();
    // A step of the end whose failure counts; the first failure is the one told.
    const auto end = [&](auto&& step) {
        CString why;
        if (Guarded(step, &why))
            return true;
        if (closed)
            m_closeFailure = !why.IsEmpty() ? why
                                            : L"The PST file " + m_pstPath +
                                                  L" could not be put on the disk: the entries saved last may be missing.";
        closed = false;
        return false;
    };
    if (m_store.m_lpDispatch) {
        // The store's save makes every saved item part of the file.
        CRdoFolder store(m_store.m_lpDispatch, FALSE);
        // The store is released only after a successful save. On failure it stays attached, and
        // m_closeFailure holds the reason.
        if (end([&] { store.Save(); }))
            m_store.ReleaseDispatch();
    }
    if (m_stores.m_lpDispatch)
        Guarded([&] { m_stores.ReleaseDispatch(); });
    if (m_session.m_lpDispatch) {
        // Logging off closes the file: its last saves reach the disk then, or are lost.
        end([&] {
            if (m_session.GetLoggedOn())
                m_session.Logoff();
        });
        // The session is released even when logging off failed, so a later Open starts a new one.
        Guarded([&] { m_session.ReleaseDispatch(); });
    }
    return closed;
}

int CPstWriter::GetOrCreateFolder(const CString& folderPath, CRdoFolder& folder)
{
    // Released first, so a failed walk leaves no folder from an earlier call.
    m_currentFolder.ReleaseDispatch();
    // A path with no backslash names no folder. "Calendar" gives 0, while "Calendar\" names one.
    if (CountSeparators(folderPath) == 0)
        return 0;
    bool found = false;
    Guarded([&] {
        CRdoFolder root(m_store.GetRootFolder());
        if (!root.m_lpDispatch)
            return;
        CRdoFolders top(root.GetFolders());
        if (!top.m_lpDispatch)
            return;
        // Both results must be set. The walk returns the last level's subfolders, and
        // m_currentFolder holds that level itself.
        found = WalkFolderPath(folderPath, top).m_lpDispatch != nullptr && m_currentFolder.m_lpDispatch != nullptr;
    });
    if (!found)
        return 0;
    folder = m_currentFolder;
    return 1;
}

CRdoFolders CPstWriter::WalkFolderPath(const CString& folderPath, const CRdoFolders& start)
{
    // Each separator ends one level, and text after the last backslash is ignored. Example:
    // "A\\B\" has 3 separators, giving the levels "A", "" and "B".
    const int n = CountSeparators(folderPath);
    CRdoFolders cur = start;
    bool walked = false;
    for (int i = 0; i < n; ++i) {
        const CString component = SplitFolderPath(folderPath, i);
        // "\Leading", "Trailing\" and "Empty\\level" name folders too: an empty level is
        // no folder of its own.
        if (component.IsEmpty())
            continue;
        walked = true;
        if (FindChildFolder(component, cur))
            cur = OpenChildFolder(component, cur);
        else
            cur = CreateFolder(component, cur, PstContainerClass(component));
        if (!cur.m_lpDispatch)
            return CRdoFolders();
    }
    // A path made only of backslashes walks nothing and yields an empty result.
    return walked ? cur : CRdoFolders();
}

int CPstWriter::CountSeparators(const CString& path)
{
    int count = 0;
    for (int position = path.Find(L'\\'); position >= 0; position = path.Find(L'\\', position + 1))
        ++count;
    return count;
}

CString CPstWriter::SplitFolderPath(const CString& path, int index)
{
    int start = 0;
    for (int skipped = 0; skipped < index; ++skipped) {
        const int slash = path.Find(L'\\', start);
        if (slash < 0)
            return CString();
        start = slash + 1;
    }
    const int end = path.Find(L'\\', start);
    if (end < 0)
        return CString();
    // The index-th level is the text between its backslash and the next one. A level with no
    // backslash after it is empty.
    return path.Mid(start, end - start);
}

bool CPstWriter::FindChildFolder(const CString& component, CRdoFolders& folders)
{
    const CString name = StoredFolderName(component);
    bool found = false;
    Guarded([&] {
        // The same match is run again by OpenChildFolder, so both must use StoredFolderName to
        // agree.
        for (CRdoFolder child(folders.GetFirst()); child.m_lpDispatch; child.AttachDispatch(folders.GetNext()))
            if (SameFolderName(child.GetName(), name)) {
                found = true;
                return;
            }
    });
    return found;
}

CRdoFolders CPstWriter::OpenChildFolder(const CString& component, CRdoFolders& folders)
{
    const CString name = StoredFolderName(component);
    CRdoFolders result;
    const bool ok = Guarded([&] {
        for (CRdoFolder child(folders.GetFirst()); child.m_lpDispatch; child.AttachDispatch(folders.GetNext()))
            if (SameFolderName(child.GetName(), name)) {
                m_currentFolder = child;
                result.AttachDispatch(child.GetFolders());
                return;
            }
    });
    // A failed enumeration, or a folder whose subfolders could not be read, clears m_currentFolder
    // so GetOrCreateFolder reports failure.
    if (!ok || !result.m_lpDispatch) {
        m_currentFolder.ReleaseDispatch();
        return CRdoFolders();
    }
    return result;
}

CRdoFolders CPstWriter::CreateFolder(const CString& component, CRdoFolders& folders, const CString& containerClass)
{
    const CString name = StoredFolderName(component);
    CRdoFolders result;
    Guarded([&] {
        CRdoFolder folder(folders.Add(name, COleVariant(containerClass)));
        if (!folder.m_lpDispatch)
            return;
        m_currentFolder = folder;
        result.AttachDispatch(folder.GetFolders());
    });
    return result;
}

CString CPstWriter::StoredFolderName(const CString& component) const
{
    const CString name = PstFolderDisplayName(component);
    // The display name is mapped first, then escaped, so the table's names reach an ANSI store as
    // they are.
    return m_ansiStore ? AnsiFolderName(name) : name;
}

CString CPstWriter::PstFolderDisplayName(const CString& name)
{
    static const wchar_t* const table[][2] = {
        {L"($Inbox)", L"Inbox"},       {L"($All)", L"All"},           {L"($Sent)", L"Sent"},
        {L"($Trash)", L"Trash"},       {L"My Contacts", L"My Contacts"}, {L"($Alarms)", L"Alarms"},
        {L"($JunkMail)", L"Junk Mails"}, {L"($Drafts)", L"Drafts"},   {L"($Meetings)", L"Calendar"},
        {L"($ToDo)", L"To Do"},        {L"($Journal)", L"Journals"},  {L"($Follow-Up)", L"Follow Up"},
    };
    for (const auto& row : table)
        if (name == row[0])
            return row[1];
    return name;
}

CString CPstWriter::PstContainerClass(const CString& name)
{
    static const wchar_t* const table[][2] = {
        {L"By Diary Date", L"IPF.Jornal"},
        {L"($Inbox)", L"IPF.Note"},       {L"($Sent)", L"IPF.Note"},         {L"($Trash)", L"IPF.Note"},
        {L"My Contacts", L"IPF.Contact"},
        {L"($Alarms)", L"IPF.Appointment"}, {L"($Calendar)", L"IPF.Appointment"}, {L"($Meetings)", L"IPF.Appointment"},
        {L"($JunkMail)", L"IPF.Note"},    {L"($Drafts)", L"IPF.Note"},
        {L"($ToDo)", L"IPF.Task"},
    };
    for (const auto& row : table)
        if (name == row[0])
            return row[1];
    // Any component not in the table, including every user-named folder, becomes a mail folder.
    return L"IPF.Note";
}
