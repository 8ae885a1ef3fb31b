// The PST writer over the Redemption stand-in, through the real COM path under Wine.
// Each PST written here is listed in a ".expect" file beside it; the check of the
// x86_64 build runs the independent readers on them (check_written_psts.py).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AfxOle.h"
#include "COleDateTime.h"
#include "COleVariant.h"
#include "CPstWriter.h"
#include "CRdoAppointment.h"
#include "CRdoAttachments.h"
#include "CRdoItems.h"
#include "PstStore.h"
#include "PstTemplateResource.h"

namespace {

std::wstring Widen(const char* text)
{
    // Each byte becomes one wide character unchanged, with no code-page conversion, so the text
    // must be ASCII; this holds for the build's folder macros.
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::string Narrow(const std::wstring& text)
{
    // The first call asks only for the size. n counts the terminating null, so L"Zürich" gives n =
    // 8 (ü takes two bytes) and a string of 7. A failed call gives n = 0 and an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
    // The converted null lands on the string's own terminator slot, so the size stays n - 1.
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

// A fresh, empty folder of this test program's output.
std::wstring OutputFolder(const std::wstring& name)
{
    const std::wstring root = Widen(ORBALIN_TEST_OUTPUT_DIR) + L"\\pst_writer";
    // Creating a folder that already exists fails harmlessly; only the folder's presence matters
    // here.
    CreateDirectoryW(root.c_str(), nullptr);
    const std::wstring dir = root + L"\\" + name;
    CreateDirectoryW(dir.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    // Only plain files are deleted; subfolders and their contents survive from earlier runs.
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((dir + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    return dir;
}

bool Exists(const std::wstring& path)
{
    // Any attribute result counts, so a directory of that name also "exists".
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<char> ReadBytes(const std::wstring& path)
{
    // A file that cannot be opened reads as an empty vector, so a comparison against expected
    // bytes fails rather than throws.
    std::ifstream in(Narrow(path), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::vector<char>& bytes)
{
    // trunc drops any longer earlier content, so the file holds exactly these bytes.
    std::ofstream out(Narrow(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists a PST for the independent readers' check, with what they must find in it.
void ExpectReadersSee(const std::wstring& pstPath, const std::string& lines = std::string())
{
    // Drops the last four characters, taken to be ".pst": "dir\v1.pst" becomes "dir\v1.expect". An
    // empty list still marks the file for the readers.
    const std::wstring stem = pstPath.substr(0, pstPath.size() - 4);
    std::ofstream(Narrow(stem + L".expect"), std::ios::binary) << lines;
}

// The frame's part: writes the blank template from this program's resources.
class TemplateWriter : public IPstTemplateWriter {
public:
    void ExtractPstTemplate(const CString& path, UINT resourceId) override
    {
        // Records each resource asked for, so a test can tell which template was written, or that
        // none was.
        ids.push_back(resourceId);
        PstTemplateResource::Extract(GetModuleHandleW(nullptr), path, resourceId);
    }
    std::vector<UINT> ids;
};

class PstWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the reported version so each test starts from the writer's default choice of
        // template.
        SetEnvironmentVariableW(L"ORBALIN_REDEMPTION_VERSION", nullptr);
        writer.m_mainFrame = &templates;
    }
    // TemplateFollowsTheReportedVersion sets the variable; clearing it here keeps it from reaching
    // later tests.
    void TearDown() override { SetEnvironmentVariableW(L"ORBALIN_REDEMPTION_VERSION", nullptr); }

    // Declared before the writer, so it is built first and outlives it; the writer points at it
    // through m_mainFrame.
    TemplateWriter templates;
    CPstWriter writer;
};

std::unique_ptr<pst::PstStore> OpenWithLibrary(const std::wstring& path)
{
    // Reads the file through the independent PST library, not the COM path, so what is checked is
    // what reached the disk.
    return pst::PstStore::open(Narrow(path));
}

}

TEST_F(PstWriterTest, TemplateFollowsTheReportedVersion)
{
    const std::wstring dir = OutputFolder(L"versions");
    struct Case {
        const wchar_t* version;
        UINT id;
        uint16_t headerVersion;
    };
    // Reported versions below 11 take resource 225 and header version 14; versions from 11 on, and
    // an empty value, take 224 and 23.
    const Case cases[] = {{L"10.0.6626", 225, 14}, {L"9.0", 225, 14}, {L"8.5.1", 225, 14}, {L"11.0.5510", 224, 23},
                          {L"12.0.6607", 224, 23}, {L"", 224, 23}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.version));
        // An empty string sets the variable to an empty value rather than removing it; that is the
        // last case.
        SetEnvironmentVariableW(L"ORBALIN_REDEMPTION_VERSION", c.version);
        TemplateWriter chosen;
        CPstWriter w;
        w.m_mainFrame = &chosen;
        const std::wstring path = dir + L"\\v" + std::to_wstring(++n) + L".pst";
        // A fresh writer per case, because the template is chosen when a new file is opened.
        ASSERT_EQ(w.Open(path.c_str(), false), 1);
        w.Close();
        ASSERT_EQ(chosen.ids, std::vector<UINT>{c.id});
        const std::vector<char> bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), 12u);
        // Bytes 10 and 11 hold the header version as a little-endian 16-bit value, e.g. 0x17, 0x00
        // gives 23.
        EXPECT_EQ(static_cast<uint16_t>(static_cast<uint8_t>(bytes[10]) | static_cast<uint8_t>(bytes[11]) << 8), c.headerVersion);
        // The new store's display name is a fixed prefix followed by the full path given to Open.
        EXPECT_EQ(OpenWithLibrary(path)->displayName(), "Quillmark " + Narrow(path));
        ExpectReadersSee(path);
    }
}

TEST_F(PstWriterTest, NewFileNamesAreMadeUnique)
{
    const std::wstring dir = OutputFolder(L"naming");
    const std::wstring fresh = dir + L"\\Fresh.pst";
    // Nothing exists at this path, so it is kept as written, without upper-casing or numbering.
    ASSERT_EQ(writer.Open(fresh.c_str(), false), 1);
    EXPECT_EQ(writer.m_pstPath, CString(fresh.c_str()));
    writer.Close();
    EXPECT_EQ(OpenWithLibrary(fresh)->displayName(), "Quillmark " + Narrow(fresh)) << "the path is used as given";
    ExpectReadersSee(fresh);

    // b.pst and B(1).PST are taken: the file becomes B(2).PST in the upper-cased path.
    const std::wstring taken = dir + L"\\b.pst";
    // Both names are taken in a case-insensitive match, so numbering starts at (1), finds that
    // taken too, and settles on (2).
    WriteBytes(taken, {'x'});
    WriteBytes(dir + L"\\B(1).PST", {'y'});
    CPstWriter second;
    second.m_mainFrame = &templates;
    ASSERT_EQ(second.Open(taken.c_str(), false), 1);
    second.Close();
    CString expected(dir.c_str());
    expected.MakeUpper();
    expected += L"\\B(2).PST";
    // The file written is what the save reports as its location.
    EXPECT_EQ(second.m_pstPath, expected);
    ASSERT_TRUE(Exists(std::wstring(expected)));
    EXPECT_EQ(OpenWithLibrary(std::wstring(expected))->displayName(), "Quillmark " + Narrow(std::wstring(expected)));
    EXPECT_EQ(ReadBytes(taken), std::vector<char>{'x'}) << "the taken file is left alone";
    ExpectReadersSee(std::wstring(expected));

    // A taken name that holds no ".PST" cannot be made unique.
    const std::wstring noSuffix = dir + L"\\plain.dat";
    WriteBytes(noSuffix, {'z'});
    CPstWriter third;
    third.m_mainFrame = &templates;
    // Open returns 0 and writes nothing; the check below shows the existing file kept its one
    // byte.
    EXPECT_EQ(third.Open(noSuffix.c_str(), false), 0);
    EXPECT_EQ(ReadBytes(noSuffix), std::vector<char>{'z'});
}

TEST_F(PstWriterTest, OnlyTheFilesOwnSuffixTakesTheNumber)
{
    // A ".pst" elsewhere in the path (a folder's name, the stem) stays as it is: numbering
    // it too would name a folder that does not exist.
    const std::wstring dir = OutputFolder(L"suffix");
    const std::wstring folder = dir + L"\\Mail.pst files";
    CreateDirectoryW(folder.c_str(), nullptr);
    // OutputFolder does not clear subfolders, so a numbered file left there by an earlier run is
    // removed; otherwise the expected (1) would be taken and the name would become (2).
    DeleteFileW((folder + L"\\CAL(1).PST").c_str());
    DeleteFileW((dir + L"\\OLD.PST(1).PST").c_str());
    CString upperDir(dir.c_str());
    upperDir.MakeUpper();
    const struct {
        std::wstring taken;
        CString expected;
    } cases[] = {
        {folder + L"\\cal.pst", upperDir + L"\\MAIL.PST FILES\\CAL(1).PST"},
        {dir + L"\\old.pst.pst", upperDir + L"\\OLD.PST(1).PST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.taken));
        WriteBytes(c.taken, {'x'});
        // The static naming is checked first, and then that Open writes to the same name.
        EXPECT_EQ(Narrow(CPstWriter::UniquePstPath(c.taken.c_str()).GetString()), Narrow(c.expected.GetString()));
        CPstWriter numbered;
        numbered.m_mainFrame = &templates;
        // Only the final ".pst" gets the number: "Mail.pst files\cal.pst" becomes "MAIL.PST
        // FILES\CAL(1).PST", and "old.pst.pst" becomes "OLD.PST(1).PST".
        ASSERT_EQ(numbered.Open(c.taken.c_str(), false), 1);
        numbered.Close();
        EXPECT_EQ(Narrow(numbered.m_pstPath.GetString()), Narrow(c.expected.GetString()));
        EXPECT_TRUE(Exists(std::wstring(c.expected)));
        EXPECT_EQ(ReadBytes(c.taken), std::vector<char>{'x'});
    }
}

TEST_F(PstWriterTest, FolderNamesMatchInAnyLetterCase)
{
    // Outlook's stores hold no two sibling folders whose names differ only in case: Notes
    // folders that do go into one PST folder, and the store refuses such a sibling.
    const std::wstring dir = OutputFolder(L"case");
    const std::wstring path = dir + L"\\case.pst";
    ASSERT_EQ(writer.Open(path.c_str(), false), 1);
    // The four paths resolve to two folders; the first spelling met is the one kept, "Same" and
    // "Zürich", as the names read back show.
    for (const wchar_t* notesPath : {L"Same\\", L"same\\", L"SAME\\Zürich\\", L"same\\ZÜRICH\\"}) {
        SCOPED_TRACE(Narrow(notesPath));
        CRdoFolder folder;
        ASSERT_EQ(writer.GetOrCreateFolder(notesPath, folder), 1);
    }
    CRdoFolder root(writer.m_store.GetRootFolder());
    CRdoFolders top(root.GetFolders());
    // Asked directly, the store refuses a name that matches an existing sibling in any case, and
    // CreateFolder returns an empty wrapper.
    EXPECT_EQ(writer.CreateFolder(L"sAmE", top, L"IPF.Note").m_lpDispatch, nullptr) << "the store took a sibling";
    writer.Close();

    auto store = OpenWithLibrary(path);
    std::vector<std::string> names;
    for (uint32_t nid : store->subfolders(store->ipmSubtree()))
        names.push_back(store->folder(nid).name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Deleted Items", "Same"}));
    const uint32_t same = *store->findSubfolder(store->ipmSubtree(), "Same");
    ASSERT_EQ(store->subfolders(same).size(), 1u);
    EXPECT_EQ(store->folder(store->subfolders(same)[0]).name, "Zürich");
    // Each expect line is kind, slash-joined path, container class and item count; both folders
    // hold no items.
    ExpectReadersSee(path, "folder\tSame\tIPF.Note\t0\nfolder\tSame/Zürich\tIPF.Note\t0\n");
}

TEST_F(PstWriterTest, ExistingModeKeepsTheStoreAsItIs)
{
    const std::wstring dir = OutputFolder(L"existing");
    const std::wstring path = dir + L"\\kept.pst";
    {
        auto store = pst::PstStore::create(Narrow(path), pst::PstStore::Format::Unicode);
        store->setDisplayName("My own name");
        store->createFolder(store->ipmSubtree(), "Inbox", "IPF.Note");
        store->commit();
    }
    // true opens the file as it stands, so no template is extracted; templates.ids stays empty
    // below.
    ASSERT_EQ(writer.Open(path.c_str(), true), 1);
    CRdoFolder folder;
    ASSERT_EQ(writer.GetOrCreateFolder(L"($Inbox)\\", folder), 1);
    // The special ($Inbox) name resolves to the store's existing Inbox instead of creating a
    // second one.
    EXPECT_EQ(folder.GetName(), CString(L"Inbox"));
    writer.Close();
    EXPECT_TRUE(templates.ids.empty());
    auto store = OpenWithLibrary(path);
    EXPECT_EQ(store->displayName(), "My own name");
    int inboxes = 0;
    for (uint32_t nid : store->subfolders(store->ipmSubtree()))
        inboxes += store->folder(nid).name == "Inbox";
    EXPECT_EQ(inboxes, 1) << "($Inbox) went into the existing Inbox";
    ExpectReadersSee(path, "folder\tInbox\tIPF.Note\t0\n");
}

TEST_F(PstWriterTest, StopFlagAndClosingTwice)
{
    const std::wstring dir = OutputFolder(L"stop");
    // With the stop flag already set, Open returns 0 before it starts a session or creates any
    // file.
    writer.m_stopFlag = 1;
    EXPECT_EQ(writer.Open((dir + L"\\never.pst").c_str(), false), 0);
    EXPECT_FALSE(writer.SessionStarted());
    EXPECT_FALSE(Exists(dir + L"\\never.pst"));
    writer.m_stopFlag = 0;
    ASSERT_EQ(writer.Open((dir + L"\\twice.pst").c_str(), false), 1);
    writer.Close();
    // A second Close finds nothing open and leaves both dispatches null.
    writer.Close();
    EXPECT_EQ(writer.m_session.m_lpDispatch, nullptr);
    EXPECT_EQ(writer.m_store.m_lpDispatch, nullptr);
    ExpectReadersSee(dir + L"\\twice.pst");
}

TEST_F(PstWriterTest, FolderPathsAreMirrored)
{
    // Every backslash counts, a leading one included, so "\x\" has 2.
    EXPECT_EQ(CPstWriter::CountSeparators(L"Projects\\2005\\"), 2);
    EXPECT_EQ(CPstWriter::CountSeparators(L"\\x\\"), 2);
    // Index k returns the level after the k-th separator up to the next one. In "Projects\2005\",
    // 1 gives "2005", and 2 gives "" because nothing follows the last separator.
    EXPECT_EQ(CPstWriter::SplitFolderPath(L"Projects\\2005\\", 1), CString(L"2005"));
    EXPECT_EQ(CPstWriter::SplitFolderPath(L"Projects\\2005\\", 2), CString(L""));
    // "tail" has no closing separator, so it is not a level.
    EXPECT_EQ(CPstWriter::SplitFolderPath(L"Projects\\tail", 1), CString(L""));

    const std::wstring dir = OutputFolder(L"folders");
    const std::wstring path = dir + L"\\folders.pst";
    ASSERT_EQ(writer.Open(path.c_str(), false), 1);
    struct Case {
        const wchar_t* notesPath;
        int result;
        const wchar_t* leafName;
    };
    const Case cases[] = {
        {L"($Meetings)\\", 1, L"Calendar"}, {L"($Meetings)\\", 1, L"Calendar"},
        {L"Projects\\2005\\", 1, L"2005"},  {L"By Diary Date\\", 1, L"By Diary Date"},
        {L"($Calendar)\\", 1, L"($Calendar)"}, {L"($ToDo)\\", 1, L"To Do"},
        {L"no separator", 0, nullptr},
        // Empty levels are skipped: each of these still names a folder.
        {L"\\Leading\\", 1, L"Leading"}, {L"Trailing\\\\", 1, L"Trailing"},
        {L"Projects\\\\2005\\", 1, L"2005"}, {L"\\\\", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.notesPath));
        CRdoFolder folder;
        ASSERT_EQ(writer.GetOrCreateFolder(c.notesPath, folder), c.result);
        if (c.leafName)
            EXPECT_EQ(folder.GetName(), CString(c.leafName));
        else
            EXPECT_EQ(folder.m_lpDispatch, nullptr);
    }
    writer.Close();

    auto store = OpenWithLibrary(path);
    std::map<std::string, std::string> classes;   // "parent/child" -> container class
    std::ofstream expect(Narrow(dir + L"\\folders.expect"));
    // Walks only two levels below the top of the folder tree, which is as deep as these cases go.
    for (uint32_t nid : store->subfolders(store->ipmSubtree())) {
        const pst::PstFolderInfo f = store->folder(nid);
        if (f.name == "Deleted Items")   // every store has it
            continue;
        classes[f.name] = f.containerClass;
        expect << "folder\t" << f.name << "\t" << f.containerClass << "\t0\n";
        for (uint32_t child : store->subfolders(nid)) {
            const pst::PstFolderInfo c = store->folder(child);
            classes[f.name + "/" + c.name] = c.containerClass;
            expect << "folder\t" << f.name << "/" << c.name << "\t" << c.containerClass << "\t0\n";
        }
    }
    // Special names choose their own container class; plain names, nested ones included, get
    // IPF.Note.
    const std::map<std::string, std::string> wanted = {
        {"Calendar", "IPF.Appointment"}, {"Projects", "IPF.Note"}, {"Projects/2005", "IPF.Note"},
        {"By Diary Date", "IPF.Jornal"}, {"($Calendar)", "IPF.Appointment"}, {"To Do", "IPF.Task"},
        {"Leading", "IPF.Note"}, {"Trailing", "IPF.Note"}};
    EXPECT_EQ(classes, wanted);
}

// As in Outlook, a new start keeps the appointment's duration: the half hour of a new
// item, or the span its times had before. (The test runs under TZ=UTC.)
TEST_F(PstWriterTest, NewStartKeepsTheDuration)
{
    const std::wstring dir = OutputFolder(L"duration");
    const std::wstring path = dir + L"\\duration.pst";
    ASSERT_EQ(writer.Open(path.c_str(), false), 1);
    CRdoFolder folder;
    ASSERT_EQ(writer.GetOrCreateFolder(L"($Meetings)\\", folder), 1);
    CRdoItems items(folder.GetItems());
    {
        CRdoAppointment item(items.Add(COleVariant(L"IPM.Appointment")));
        item.SetSubject(L"Start only");
        item.SetLocation(L"A");
        item.SetBody(L"one");
        item.SetStart(COleDateTime(2006, 5, 2, 9, 0, 0));
        // The Save goes through a folder wrapper over the item's own dispatch, so it is the item
        // that is saved.
        CRdoFolder(item.m_lpDispatch, FALSE).Save();
    }
    {
        CRdoAppointment item(items.Add(COleVariant(L"IPM.Appointment")));
        item.SetSubject(L"Moved");
        item.SetLocation(L"B");
        item.SetBody(L"two");
        // The first start sets 9:00; the end then sets 11:15, a span of 2 h 15 min. Moving the
        // start to 14:00 keeps that span, so the end becomes 16:15.
        item.SetStart(COleDateTime(2006, 5, 3, 9, 0, 0));
        item.SetEnd(COleDateTime(2006, 5, 3, 11, 15, 0));
        item.SetStart(COleDateTime(2006, 5, 4, 14, 0, 0));
        CRdoFolder(item.m_lpDispatch, FALSE).Save();
    }
    folder.Save();
    // Both wrappers are released before Close, so none holds a store object while the session
    // closes.
    items.ReleaseDispatch();
    folder.ReleaseDispatch();
    writer.Close();
    ExpectReadersSee(path, "folder\tCalendar\tIPF.Appointment\t2\n"
                           "item\tCalendar\tStart only\tA\t2006-05-02 09:00:00\t2006-05-02 09:30:00\tone\n"
                           "item\tCalendar\tMoved\tB\t2006-05-04 14:00:00\t2006-05-04 16:15:00\ttwo\n");
}

TEST_F(PstWriterTest, AppointmentsReachTheFileWithAllTheirParts)
{
    const std::wstring dir = OutputFolder(L"items");
    const std::wstring path = dir + L"\\items.pst";
    ASSERT_EQ(writer.Open(path.c_str(), false), 1);
    CRdoFolder folder;
    ASSERT_EQ(writer.GetOrCreateFolder(L"($Meetings)\\", folder), 1);
    CRdoItems items(folder.GetItems());

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring attachmentPath = std::wstring(temp) + L"agenda.txt";
    // The embedded null and 0xff byte check that the attachment is carried as binary data, not
    // text.
    const std::vector<char> attachmentBytes = {'A', 'g', 'e', 'n', 'd', 'a', '\0', '\xff', '1'};

    std::ofstream expect(Narrow(dir + L"\\items.expect"));
    expect << "folder\tCalendar\tIPF.Appointment\t3\n";
    for (int i = 1; i <= 3; ++i) {
        CRdoAppointment item(items.Add(COleVariant(L"IPM.Appointment")));
        ASSERT_NE(item.m_lpDispatch, nullptr);
        const CString subject = CString(L"Review ") + std::to_wstring(i).c_str();
        item.SetSubject(subject);
        item.SetTo(L"ann@example.com");
        item.SetSenderAddress(L"sam@example.com");
        item.SetSenderName(L"Sam Sender");
        if (i == 2) {
            item.SetRtfBody(L"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Bring the \\b plan\\b0\\par Caf\\'e9}");
            // The RTF's font table and bold marks are dropped, \par becomes CRLF and \'e9 becomes
            // é.
            EXPECT_EQ(item.GetBody(), CString(L"Bring the plan\r\nCaf\x00e9"));
        } else {
            item.SetBody(L"Plain body");
            EXPECT_EQ(item.GetBody(), CString(L"Plain body"));
        }
        item.SetLocation(L"Room 4");
        // Item i falls on March 10 + i, so the three items fall on the 11th, 12th and 13th, each
        // 9:30 to 11:00.
        item.SetStart(COleDateTime(2006, 3, 10 + i, 9, 30, 0));
        item.SetEnd(COleDateTime(2006, 3, 10 + i, 11, 0, 0));
        item.SetSentFlag(TRUE);
        if (i == 3) {
            WriteBytes(attachmentPath, attachmentBytes);
            CRdoAttachments attachments(item.GetAttachments());
            // The three 1L values are the type, position and flag arguments of Add; the last
            // argument is the display name, which is read back as the attachment's name.
            attachments.Add(COleVariant(attachmentPath.c_str()), COleVariant(1L), COleVariant(1L), COleVariant(L"agenda.txt"));
            ASSERT_TRUE(DeleteFileW(attachmentPath.c_str())) << "the file is free right after the call";
        }
        CRdoFolder(item.m_lpDispatch, FALSE).Save();
        folder.Save();
        expect << "item\tCalendar\t" << Narrow(std::wstring(subject)) << "\tRoom 4\t2006-03-" << 10 + i << " 09:30:00\t2006-03-"
               << 10 + i << " 11:00:00\t" << (i == 2 ? "Bring the plan" : "Plain body") << "\n";
    }
    expect << "attachment\tCalendar\tReview 3\tagenda.txt\t";
    for (char c : attachmentBytes) {
        char hex[3];
        // The cast through uint8_t keeps '\xff' at 255, so it prints as "ff"; a sign-extended
        // value would not fit the three-byte buffer.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(static_cast<uint8_t>(c)));
        expect << hex;
    }
    expect << "\n";
    expect.close();
    items.ReleaseDispatch();
    folder.ReleaseDispatch();
    writer.Close();

    auto store = OpenWithLibrary(path);
    const uint32_t calendar = *store->findSubfolder(store->ipmSubtree(), "Calendar");
    const std::vector<uint32_t> saved = store->messages(calendar);
    ASSERT_EQ(saved.size(), 3u);
    // The last message is taken to be Review 3, the only one given an attachment, so the messages
    // are read back in the order saved.
    const pst::PstMessage last = store->readMessage(saved.back());
    ASSERT_EQ(last.attachments.size(), 1u);
    EXPECT_EQ(last.attachments[0].name, "agenda.txt");
    EXPECT_EQ(std::vector<char>(last.attachments[0].data.begin(), last.attachments[0].data.end()), attachmentBytes);
    EXPECT_EQ(last.getString(0x0C1A), "Sam Sender");
    EXPECT_EQ(last.getString(0x0C1F), "sam@example.com");
    EXPECT_EQ(last.getString(0x0E04), "ann@example.com");
    const pst::PropertyValue* flags = last.get(0x0E07);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->data.at(0) & 0x08, 0) << "the sent flag clears the unsent bit";
}

TEST_F(PstWriterTest, CancelledSaveKeepsExactlyTheSavedItems)
{
    const std::wstring dir = OutputFolder(L"cancel");
    const std::wstring path = dir + L"\\cancel.pst";
    ASSERT_EQ(writer.Open(path.c_str(), false), 1);
    CRdoFolder folder;
    ASSERT_EQ(writer.GetOrCreateFolder(L"($Meetings)\\", folder), 1);
    CRdoItems items(folder.GetItems());
    for (int i = 1; i <= 5; ++i) {
        CRdoAppointment item(items.Add(COleVariant(L"IPM.Appointment")));
        // Only the first four items reach Save; the folder is still saved after the fifth.
        item.SetSubject((CString(L"Entry ") + std::to_wstring(i).c_str()));
        if (i <= 4)
            CRdoFolder(item.m_lpDispatch, FALSE).Save();   // the fifth is cut off before its save
        folder.Save();
    }
    // The stop arrives: the entry loop ends and the writer is closed.
    writer.m_stopFlag = 1;
    items.ReleaseDispatch();
    folder.ReleaseDispatch();
    writer.Close();
    auto store = OpenWithLibrary(path);
    EXPECT_EQ(store->messages(*store->findSubfolder(store->ipmSubtree(), "Calendar")).size(), 4u);
    std::ofstream(Narrow(dir + L"\\cancel.expect")) << "folder\tCalendar\tIPF.Appointment\t4\n";
}

TEST_F(PstWriterTest, BadFilesAreRefusedAndLeftUnchanged)
{
    const std::wstring dir = OutputFolder(L"bad");
    const std::vector<char> blank = ReadBytes(Widen(ORBALIN_TEST_SOURCE_DIR) + L"\\resources\\pst\\blank-unicode.pst");
    // The size is pinned so that the header offset read below and the cut points come from this
    // exact file.
    ASSERT_EQ(blank.size(), 271360u);
    // The node B-tree's root page, as the header points to it, scrambled.
    std::vector<char> corrupted = blank;
    uint64_t nodeRoot = 0;
    // The root's offset is read as eight bytes in the machine's byte order, little-endian on this
    // platform.
    std::memcpy(&nodeRoot, blank.data() + 0xE0, sizeof nodeRoot);
    // Makes sure the whole 512-byte page lies inside the file before it is changed.
    ASSERT_LT(nodeRoot + 512, blank.size());
    for (size_t i = 0; i < 512; ++i)
        corrupted[nodeRoot + i] = static_cast<char>(corrupted[nodeRoot + i] ^ 0x5A);
    std::vector<char> badHeader = blank;
    badHeader[0] = 'X';
    const std::string text = "This is not a personal folders file.\r\n";
    const std::vector<std::pair<const wchar_t*, std::vector<char>>> cases = {
        {L"truncated.pst", std::vector<char>(blank.begin(), blank.begin() + 300)},
        {L"half.pst", std::vector<char>(blank.begin(), blank.begin() + blank.size() / 2)},
        {L"corrupted.pst", corrupted},
        {L"badheader.pst", badHeader},
        {L"text.pst", std::vector<char>(text.begin(), text.end())},
        {L"empty.pst", {}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(Narrow(name));
        const std::wstring path = dir + L"\\" + name;
        WriteBytes(path, bytes);
        CPstWriter w;
        w.m_mainFrame = &templates;
        // true opens in existing mode, so a bad file cannot be replaced by a template; Open
        // refuses it with 0.
        EXPECT_EQ(w.Open(path.c_str(), true), 0);
        // The session stood: the file failed, not Outlook.
        EXPECT_TRUE(w.SessionStarted());
        w.Close();
        // The refused file keeps its exact bytes, the empty one included.
        EXPECT_EQ(ReadBytes(path), bytes);
    }

    // The same through the drivers: the refusal is an automation error.
    AfxOleInit();
    CRdoSession session;
    ASSERT_TRUE(session.CreateDispatch(L"Redemption.RDOSession"));
    session.Logon(COleVariant(L""), COleVariant(0L), COleVariant(0L), COleVariant(1L), COleVariant(0L), COleVariant(0L));
    CRdoStores stores(session.GetStores());
    bool raised = false;
    try {
        // Adding the plain-text file raises a dispatch exception that carries a non-empty
        // description.
        stores.AddPstStore((dir + L"\\text.pst").c_str(), COleVariant(0L), COleVariant(0L));
    } catch (COleDispatchException* e) {
        raised = true;
        EXPECT_FALSE(e->m_strDescription.IsEmpty());
        e->Delete();
    }
    EXPECT_TRUE(raised);
    session.Logoff();
}

TEST_F(PstWriterTest, UnknownMembersAndWrongTypesAreAutomationErrors)
{
    AfxOleInit();
    CRdoSession session;
    ASSERT_TRUE(session.CreateDispatch(L"Redemption.RDOSession"));
    // Turns a call into its outcome: an OLE exception gives its SCODE, any other MFC exception
    // gives E_FAIL, and no throw gives S_OK. Each caught exception is deleted, as MFC requires.
    auto failure = [](auto&& call) -> SCODE {
        try {
            call();
        } catch (COleException* e) {
            const SCODE sc = e->m_sc;
            e->Delete();
            return sc;
        } catch (CException* e) {
            e->Delete();
            return E_FAIL;
        }
        return S_OK;
    };
    // 0x777 is no member of the session, so the call fails with member not found.
    EXPECT_EQ(failure([&] { session.InvokeHelper(0x777, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(failure([&] { session.InvokeHelper(0x12, DISPATCH_PROPERTYGET, VT_EMPTY, nullptr, nullptr); }), DISP_E_MEMBERNOTFOUND)
        << "Logoff is a method, not a property";
    static const BYTE fiveArguments[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    const COleVariant zero(0L);
    // Dispid 4 called with five arguments fails on the count, not on the types.
    EXPECT_EQ(failure([&] { session.InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, fiveArguments, &zero, &zero, &zero, &zero, &zero); }),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(failure([&] { session.Logon(zero, zero, zero, COleVariant(1L), zero, zero); }), DISP_E_TYPEMISMATCH)
        << "the profile name is text";
    session.Logon(COleVariant(L""), zero, zero, COleVariant(1L), zero, zero);
    EXPECT_TRUE(session.GetLoggedOn());

    const std::wstring path = OutputFolder(L"types") + L"\\types.pst";
    CRdoStores stores(session.GetStores());
    CRdoStore store(stores.AddPstStore(path.c_str(), zero, zero));
    CRdoFolder root(store.GetRootFolder());
    CRdoFolders folders(root.GetFolders());
    CRdoFolder calendar(folders.Add(L"Calendar", COleVariant(L"IPF.Appointment")));
    // A second folder of an existing name is refused with some error code.
    EXPECT_NE(failure([&] { folders.Add(L"Calendar", COleVariant(L"IPF.Appointment")); }), S_OK) << "a second folder of the same name";
    CRdoItems items(calendar.GetItems());
    CRdoAppointment item(items.Add(COleVariant(L"IPM.Appointment")));
    static const BYTE integer[] = VTS_I4;
    // Putting an integer to either property is refused with a type mismatch; neither dispid
    // accepts a VT_I4 value.
    EXPECT_EQ(failure([&] { item.InvokeHelper(0, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, integer, 5L); }), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(failure([&] { item.InvokeHelper(0x60040042, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, integer, 5L); }), DISP_E_TYPEMISMATCH);
    CRdoAttachments attachments(item.GetAttachments());
    EXPECT_NE(failure([&] {
        attachments.Add(COleVariant(L"Z:\\no\\such\\file.bin"), COleVariant(1L), COleVariant(1L), COleVariant(L"file.bin"));
    }), S_OK) << "a missing attachment file";
    session.Logoff();
    EXPECT_FALSE(session.GetLoggedOn());
    ExpectReadersSee(path, "folder\tCalendar\tIPF.Appointment\t0\n");
}

TEST(PstTemplateResource, WritesTheResourceOrNothing)
{
    const std::wstring dir = OutputFolder(L"template");
    const std::wstring path = dir + L"\\t.pst";
    // No resource 226 is in this program, so Extract returns false and creates no file.
    EXPECT_FALSE(PstTemplateResource::Extract(GetModuleHandleW(nullptr), path.c_str(), 226));
    EXPECT_FALSE(Exists(path)) << "a missing resource writes no file";
    // The old content is longer than the template, so an exact match below also shows that none of
    // its tail remained.
    WriteBytes(path, std::vector<char>(400000, 'q'));
    EXPECT_TRUE(PstTemplateResource::Extract(GetModuleHandleW(nullptr), path.c_str(), PstTemplateResource::Ansi));
    EXPECT_EQ(ReadBytes(path), ReadBytes(Widen(ORBALIN_TEST_SOURCE_DIR) + L"\\resources\\pst\\blank-ansi.pst"))
        << "an existing file is replaced";
    ExpectReadersSee(path);
    // A file that cannot be opened for writing (a folder of that name) is left as it is.
    const std::wstring folderPath = dir + L"\\afolder.pst";
    CreateDirectoryW(folderPath.c_str(), nullptr);
    // The path is a directory, so it cannot be opened as a file; Extract returns false and the
    // directory remains.
    EXPECT_FALSE(PstTemplateResource::Extract(GetModuleHandleW(nullptr), folderPath.c_str(), PstTemplateResource::Unicode));
    EXPECT_TRUE(GetFileAttributesW(folderPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}
