/*
 * Checks NsfDatabaseList, the rows of chosen databases, and how step 1 handles files chosen into
 * it. Of and Paths turn rows and inputs into plain values, so whole lists compare at once. Local
 * files go in newest first and only with a .nsf extension in any case; server files are rows of
 * their own; paths and servers match without regard to case. The last test drives the real step 1
 * view while MessageBoxAnswerer, on its own thread, dismisses each box it raises and keeps the box
 * texts in order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "C1PavoWelcomeView.h"
#include "CTesselEmlConverterGuiView.h"
#include "InProcessWizard.h"
#include "NsfDatabaseList.h"

namespace {

using Rows = std::vector<std::pair<std::wstring, std::wstring>>;

// Flattens the rows in the order Rows gives them, so EXPECT_EQ compares and prints whole lists; an
// empty server stands for a local file.
Rows Of(const NsfDatabaseList& list)
{
    Rows rows;
    for (const auto& row : list.Rows())
        rows.emplace_back(row.strPath.GetString(), row.strServer.GetString());
    return rows;
}

// A CStringArray of the given paths (the array cannot be returned by value).
struct Paths : CStringArray {
    Paths(std::initializer_list<const wchar_t*> paths)
    {
        for (const wchar_t* p : paths)
            Add(p);
    }
};

TEST(DatabaseList, LocalFilesAreRebuiltTopFirstAndKeepOnlyNsf)
{
    NsfDatabaseList list;
    CStringArray duplicates;
    // notes.txt is dropped, b.NSF passes despite its upper-case extension, and the later path ends
    // up on top.
    list.AddLocalFiles(Paths({L"C:\\a.nsf", L"C:\\notes.txt", L"C:\\b.NSF"}), duplicates);
    EXPECT_EQ(Of(list), (Rows{{L"C:\\b.NSF", std::wstring()}, {L"C:\\a.nsf", std::wstring()}}));
    EXPECT_TRUE(duplicates.IsEmpty());

    // A listed path (case aside) is reported and stays one row.
    list.AddLocalFiles(Paths({L"c:\\A.nsf", L"C:\\c.nsf"}), duplicates);
    // The duplicate is reported in the caller's spelling, while the list keeps the row added
    // first; only c.nsf is new and goes above both.
    ASSERT_EQ(duplicates.GetSize(), 1);
    EXPECT_STREQ(duplicates[0].GetString(), L"c:\\A.nsf");
    EXPECT_EQ(Of(list), (Rows{{L"C:\\c.nsf", std::wstring()}, {L"C:\\a.nsf", std::wstring()}, {L"C:\\b.NSF", std::wstring()}}));
}

TEST(DatabaseList, ServerFilesAreRowsOfTheirOwn)
{
    NsfDatabaseList list;
    CStringArray duplicates;
    list.AddLocalFiles(Paths({L"MAIL\\BSMITH.NSF"}), duplicates);
    // Both server paths go above the local row, the last highest; BSMITH.NSF on a server is a row
    // apart from the same local path.
    list.AddServerFiles(L"MAIL01/ACME", Paths({L"MAIL\\BSMITH.NSF", L"MAIL\\X.NSF"}));
    // Again from the same server: nothing new; the same path on another server is new.
    list.AddServerFiles(L"mail01/acme", Paths({L"MAIL\\X.NSF"}));
    list.AddServerFiles(L"APPS01/ACME", Paths({L"MAIL\\X.NSF"}));
    EXPECT_EQ(Of(list), (Rows{{L"MAIL\\X.NSF", L"APPS01/ACME"},
                              {L"MAIL\\X.NSF", L"MAIL01/ACME"},
                              {L"MAIL\\BSMITH.NSF", L"MAIL01/ACME"},
                              {L"MAIL\\BSMITH.NSF", std::wstring()}}));
    // An empty server asks for a local row, and no local X.NSF was added.
    EXPECT_FALSE(list.IsNotInList(L"mail\\x.nsf", L"Apps01/Acme"));
    EXPECT_TRUE(list.IsNotInList(L"MAIL\\X.NSF", L""));

    CStringArray paths, servers;
    // Two parallel arrays in row order; index 3 is the local row, so its server is empty.
    list.GetChosen(paths, servers);
    ASSERT_EQ(paths.GetSize(), 4);
    EXPECT_STREQ(paths[3].GetString(), L"MAIL\\BSMITH.NSF");
    EXPECT_STREQ(servers[0].GetString(), L"APPS01/ACME");
    EXPECT_STREQ(servers[3].GetString(), L"");
}

TEST(DatabaseList, RemoveSelectedRows)
{
    NsfDatabaseList list;
    CStringArray duplicates;
    list.AddLocalFiles(Paths({L"a.nsf", L"b.nsf", L"c.nsf", L"d.nsf"}), duplicates);   // shown d c b a
    EXPECT_FALSE(list.RemoveRows({}));
    EXPECT_EQ(list.Count(), 4);
    // Indices refer to the shown order d c b a; the repeated 2 counts once, so d and b go and c, a
    // remain.
    EXPECT_TRUE(list.RemoveRows({2, 0, 2}));
    EXPECT_EQ(Of(list), (Rows{{L"c.nsf", std::wstring()}, {L"a.nsf", std::wstring()}}));
}

TEST(DatabaseList, PreviewRefusals)
{
    const NsfDatabaseList::Row local{L"C:\\a.nsf", L""};
    const NsfDatabaseList::Row domino{L"MAIL\\A.NSF", L"MAIL01/ACME"};
    const NsfDatabaseList::Row other{L"C:\\a.txt", L""};
    EXPECT_STREQ(C1PavoWelcomeView::PreviewRefusal(nullptr).GetString(), L"Please select file from list to see preview");
    EXPECT_EQ(C1PavoWelcomeView::PreviewRefusal(&domino).Find(L"Preview of Domino Server file is not available."), 0);
    EXPECT_STREQ(C1PavoWelcomeView::PreviewRefusal(&other).GetString(), L"Please enter .NSF file");
    EXPECT_TRUE(C1PavoWelcomeView::PreviewRefusal(&local).IsEmpty());
}

// Answers, from a thread of its own, every message box this process shows, and
// keeps their texts in the order they came.
class MessageBoxAnswerer {
public:
    // Members are built in declaration order with m_thread last, so the thread starts only once
    // the flag, mutex, texts and set exist.
    MessageBoxAnswerer() : m_thread([this] { Run(); }) {}
    ~MessageBoxAnswerer()
    {
        m_stop = true;
        m_thread.join();
    }
    std::vector<std::wstring> TakeTexts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Hands over the texts seen so far and leaves the vector empty, so each call sees only
        // boxes raised since the last one.
        return std::exchange(m_texts, {});
    }

private:
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam)
    {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hwnd, &pid);
        wchar_t cls[32] = {};
        ::GetClassNameW(hwnd, cls, 32);
        if (pid == ::GetCurrentProcessId() && std::wstring(cls) == L"#32770" && ::IsWindowVisible(hwnd))
            reinterpret_cast<MessageBoxAnswerer*>(lParam)->Answer(hwnd);
        return TRUE;
    }
    void Answer(HWND box)
    {
        // A box stays visible until the posted command closes it, so later polls find it again;
        // the set records and answers each box once.
        if (!m_answered.insert(box).second)
            return;
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, 0xFFFF, text, 512);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_texts.push_back(text);
        }
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    void Run()
    {
        while (!m_stop) {
            ::EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
            ::Sleep(20);
        }
    }

    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::wstring> m_texts;
    std::set<HWND> m_answered;
    std::thread m_thread;
};

// Step 1 inside the real wizard, built in-process over the Notes stand-in.
class Step1InTheWizard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InProcessWizard::Start(L"Orbalin Step1 Tests " + std::to_wstring(::GetCurrentProcessId())));
    }
    static void TearDownTestSuite() { InProcessWizard::Stop(); }

    static C1PavoWelcomeView& Step1()
    {
        auto* pMain = static_cast<CTesselEmlConverterGuiView*>(InProcessWizard::Frame().GetMainView());
        return *static_cast<C1PavoWelcomeView*>(pMain->GetStepView(0));
    }
};

TEST_F(Step1InTheWizard, FilesChosenFromTheNetworkAreWarnedAbout)
{
    const std::wstring warning = L"You are selecting the file from network. \r\nIt's advisable to copy the file to local "
                                 L"computer for better saving results ";
    struct Case {
        const char* name;
        Paths chosen;
        std::vector<std::wstring> messages;
    };
    const Case cases[] = {
        {"local file", {L"C:\\mail\\a.nsf"}, {}},
        {"file on a share", {L"\\\\server\\share\\b.nsf"}, {warning}},
        {"listed again", {L"\\\\server\\share\\b.nsf"}, {L"\\\\server\\share\\b.nsf already exist in the list", warning}},
    };
    MessageBoxAnswerer answerer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts are taken after each case, so each compares only its own boxes; re-adding the
        // share file gives the duplicate notice before the network warning.
        Step1().AddChosenFiles(c.chosen);
        EXPECT_EQ(answerer.TakeTexts(), c.messages);
    }
    EXPECT_EQ(Step1().GetDatabaseList().Count(), 2);
}

}  // namespace
