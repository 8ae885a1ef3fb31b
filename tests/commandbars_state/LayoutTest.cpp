// The layout of the bars' contents: its bytes, where it is kept (a binary
// value, or a hidden file when long), damaged layouts and a file that cannot
// be written, questions about toolbars the program changed, and toolbars the
// user made.
#include <gtest/gtest.h>

#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControlEdit.h"
#include "CXTPControlPopup.h"
#include "CXTPControlWindowList.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPMenuBar.h"
#include "DialogAnswerer.h"
#include "RegistryScratch.h"
#include "StateTestFrame.h"
#include "StateTestIds.h"
#include "TestPaths.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kPrefix[] = L"CommandBars";
constexpr wchar_t kControls[] = L"CommandBars-Controls";

// A layout stream written out by hand, value by value, in the archive's
// little-endian form.
class Stream {
public:
    Stream& Word(WORD w) { return Raw(&w, 2); }
    Stream& Int(int n) { return Raw(&n, 4); }
    // A class seen for the first time: its tag, the schema and its name.
    Stream& NewClass(const char* name)
    {
        Word(0xFFFF).Word(16).Word(static_cast<WORD>(std::strlen(name)));
        return Raw(name, std::strlen(name));
    }
    // A class seen before, by its index among the classes and objects stored.
    Stream& ClassRef(WORD nIndex) { return Word(static_cast<WORD>(0x8000 | nIndex)); }
    // Texts are stored as UTF-16 behind their marker and length.
    Stream& Text(const wchar_t* text)
    {
        const size_t n = std::wcslen(text);
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(n)});
        return Raw(text, n * 2);
    }
    Stream& Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    std::vector<BYTE> bytes;
};

// The keys of a control with everything at its defaults but its kind, id and group.
void ControlKeys(Stream& s, int nType, int nId, BOOL bBeginGroup)
{
    s.Int(nType).Int(nId).Int(0).Int(bBeginGroup).Int(0).Int(0).Int(0);   // Type .. HideFlags
    for (int i = 0; i < 5; ++i)
        s.Text(L"");                                                        // Caption .. Parameter
    s.Int(0).Text(L"").Text(L"");                                           // CustomIconId, CustomCaption, Category
    s.Word(0).Word(0);                                                      // the two document-template sets, empty
    s.Int(0).Int(1).Int(0);                                                 // DefaultItem, CloseSubMenuOnClick, CustomStyle
}

// The bytes copied over a stream's own from the offset on.
std::vector<BYTE> Patched(std::vector<BYTE> bytes, size_t nAt, const void* p, size_t n)
{
    std::copy_n(static_cast<const BYTE*>(p), std::min(n, bytes.size() - nAt), bytes.begin() + static_cast<std::ptrdiff_t>(nAt));
    return bytes;
}

class Layout : public ::testing::Test {
protected:
    Layout() { AfxGetApp()->SetRegistryKey(L"OrbalinTests\\CommandBarsLayout"); }

    // The bytes of the binary value, or of the file the profile names.
    std::vector<BYTE> Stored() const
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp->GetProfileInt(kControls, L"LoadFromFile", 0) != 0) {
            CFile file(pApp->GetProfileString(kControls, L"Controls", L""), CFile::modeRead);
            std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
            return bytes;
        }
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        if (!pApp->GetProfileBinary(kControls, L"Controls", &pData, &nBytes))
            return {};
        std::vector<BYTE> bytes(pData, pData + nBytes);
        delete[] pData;
        return bytes;
    }
    void StoreBinary(const std::vector<BYTE>& bytes) const
    {
        AfxGetApp()->WriteProfileBinary(kControls, L"Controls", const_cast<BYTE*>(bytes.data()),
                                        static_cast<UINT>(bytes.size()));
        AfxGetApp()->WriteProfileInt(kControls, L"LoadFromFile", 0);
    }
    // A frame whose Standard bar is saved: it keeps no original controls, so
    // it counts as changed, and it is the only bar of the layout.
    static StateTestFrame* MakeChanged()
    {
        StateTestFrame* pFrame = StateTestFrame::Make();
        pFrame->Standard()->GetControls()->ClearOriginalControls();
        return pFrame;
    }

    testsupport::RegistryScratch scratch{L"Software\\OrbalinTests\\CommandBarsLayout"};
};

// The layout of Standard: First, Second beginning a group, and Popup whose
// bar (with Inner) is stored after it as bar 16777216.
std::vector<BYTE> StandardLayout()
{
    Stream s;
    s.Int(2);                                                              // bars
    s.NewClass("CXTPToolBar");                                             // class 1, bar object 2
    s.Int(xtpBarTypeNormal).Int(xtpBarTop).Int(ID_STATE_STANDARD_BAR).Int(63).Int(CBRS_GRIPPER).Text(L"Standard")
        .Int(TRUE).Int(32767).Int(0).Int(0);
    s.Int(3);                                                              // controls
    s.NewClass("CXTPControlButton");                                       // class 3, object 4
    ControlKeys(s, xtpControlButton, ID_STATE_FIRST, FALSE);
    s.Int(0);                                                              // Style
    s.ClassRef(3);                                                         // object 5
    ControlKeys(s, xtpControlButton, ID_STATE_SECOND, TRUE);
    s.Int(0);
    s.NewClass("CXTPControlPopup");                                        // class 6, object 7
    ControlKeys(s, xtpControlPopup, ID_STATE_POPUP, FALSE);
    s.Int(0x1000000).Int(0);                                               // CommandBarId, Style
    s.Int(FALSE).Int(FALSE);                                               // OriginalControls, CustomizedControls
    s.Int(TRUE).Int(FALSE).Int(TRUE).Int(TRUE);                            // BuiltIn .. ContextMenuPresent

    s.NewClass("CXTPPopupBar");                                            // class 8, bar object 9
    s.Int(xtpBarTypePopup).Int(xtpBarPopup).Int(0x1000000).Int(0).Int(0).Text(L"").Int(TRUE).Int(32767).Int(0).Int(0);
    s.Int(1);
    s.ClassRef(3);
    ControlKeys(s, xtpControlButton, ID_STATE_INNER, FALSE);
    s.Int(0);
    s.Int(FALSE).Int(FALSE);
    s.Int(FALSE).Text(L"").Int(0).Int(0);                                  // TearOffPopup .. TearOffWidth
    s.Int(2).Int(4).Int(2).Int(4).Int(TRUE).Int(FALSE);                    // Borders, ShowShadow, DoubleGripper
    return s.bytes;
}

} // namespace

TEST_F(Layout, ASmallLayoutIsTheseBytes)
{
    StateFrameHolder frame(MakeChanged());
    ASSERT_NE(nullptr, frame.p);
    frame->Bars()->SaveBarState(kPrefix);
    EXPECT_EQ(0, static_cast<int>(AfxGetApp()->GetProfileInt(kControls, L"LoadFromFile", -1)));
    EXPECT_EQ(StandardLayout(), Stored());
}

TEST_F(Layout, ALoadedLayoutReplacesTheContentsAndItsPopupTakesItsBar)
{
    StoreBinary(StandardLayout());
    StateFrameHolder frame(StateTestFrame::Make());
    ASSERT_NE(nullptr, frame.p);
    // The program's Standard bar now has other contents.
    CXTPControls* pControls = frame->Standard()->GetControls();
    pControls->RemoveAll();
    pControls->Add(xtpControlButton, ID_STATE_OTHER);
    pControls->ClearOriginalControls();
    frame->Bars()->LoadBarState(kPrefix);
    EXPECT_EQ((std::vector<int>{ID_STATE_FIRST, ID_STATE_SECOND, ID_STATE_POPUP}),
              StateTestFrame::Ids(frame->Standard()));
    EXPECT_TRUE(frame->Standard()->GetControls()->GetAt(1)->GetBeginGroup());
    CXTPControl* pPopup = frame->Standard()->GetControls()->GetAt(2);
    ASSERT_NE(nullptr, pPopup->GetCommandBar());
    EXPECT_EQ(0x1000000, pPopup->GetCommandBar()->GetBarID());
    EXPECT_EQ((std::vector<int>{ID_STATE_INNER}), StateTestFrame::Ids(pPopup->GetCommandBar()));
    EXPECT_EQ(0, static_cast<CXTPControlPopup*>(pPopup)->GetCommandBarId());
    EXPECT_EQ(frame->Bars(), pPopup->GetCommandBar()->GetCommandBars());
    EXPECT_EQ(3, frame->Bars()->GetCount()) << "popups join no bar list";
}

TEST_F(Layout, DamagedLayoutsLeaveTheBarsAndTheDockStateIsStillApplied)
{
    const std::vector<BYTE> good = StandardLayout();
    std::vector<BYTE> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const std::vector<BYTE> unknownClass = Patched(good, 4 + 6, "CXTPToolBaz", 11);
    const int nBadType = 99;
    const std::vector<BYTE> badType = Patched(good, 4 + 6 + 11, &nBadType, 4);
    const int nHuge = 0x7FFFFFFF;
    const std::vector<BYTE> hugeCount = Patched(good, 0, &nHuge, 4);
    const size_t nControlsCount = 4 + 6 + 11 + 4 * 5 + 4 + 16 + 4 * 4;
    const std::vector<BYTE> hugeControls = Patched(good, nControlsCount, &nHuge, 4);
    // The title's length: 0xFF, then 0xFFFF, then a 32-bit length of 0x7FFFFFF0 characters.
    const BYTE longLength[] = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F};
    const std::vector<BYTE> hugeText = Patched(good, 4 + 6 + 11 + 4 * 5 + 3, longLength, sizeof(longLength));
    const struct {
        const char* name;
        const std::vector<BYTE>& bytes;
    } cases[] = {{"truncated", truncated}, {"unknown class", unknownClass}, {"a bar kind of 99", badType},
                 {"two billion bars", hugeCount}, {"two billion controls", hugeControls},
                 {"a title longer than the data", hugeText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dock state of an earlier run: Second floating.
        {
            StateFrameHolder frame(StateTestFrame::Make());
            frame->Bars()->FloatCommandBar(frame->Second());
            frame->Bars()->SaveBarState(kPrefix);
        }
        StoreBinary(c.bytes);
        StateFrameHolder frame(StateTestFrame::Make());
        ASSERT_NE(nullptr, frame.p);
        CXTPControls* pBuilt = frame->Standard()->GetControls();
        frame->Bars()->LoadBarState(kPrefix);
        EXPECT_EQ(pBuilt, frame->Standard()->GetControls());
        EXPECT_EQ((std::vector<int>{ID_STATE_FIRST, ID_STATE_SECOND, ID_STATE_POPUP}),
                  StateTestFrame::Ids(frame->Standard()));
        EXPECT_EQ(3, frame->Bars()->GetCount());
        EXPECT_EQ(xtpBarFloating, frame->Second()->GetPosition());
    }
}

// A layout whose popup names a bar that holds it, its own or the toolbar
// above (a program made the circle): the link that closes the circle is left
// out, the rest loads.
TEST_F(Layout, APopupNamingABarAboveItLoadsWithoutThatLink)
{
    for (const bool bToolbar : {false, true}) {
        SCOPED_TRACE(bToolbar ? "the toolbar" : "its own menu");
        {
            StateFrameHolder frame(MakeChanged());
            CXTPCommandBar* pPopupBar = frame->Standard()->GetControls()->GetAt(2)->GetCommandBar();
            auto* pInner = static_cast<CXTPControlPopup*>(pPopupBar->GetControls()->Add(xtpControlPopup, 0));
            pInner->SetCommandBar(bToolbar ? frame->Standard() : pPopupBar);
            frame->Bars()->SaveBarState(kPrefix);
            pInner->SetCommandBar(nullptr);
        }
        StateFrameHolder frame(StateTestFrame::Make());
        frame->Bars()->LoadBarState(kPrefix);
        EXPECT_EQ((std::vector<int>{ID_STATE_FIRST, ID_STATE_SECOND, ID_STATE_POPUP}),
                  StateTestFrame::Ids(frame->Standard()));
        CXTPCommandBar* pPopupBar = frame->Standard()->GetControls()->GetAt(2)->GetCommandBar();
        ASSERT_NE(nullptr, pPopupBar);
        ASSERT_EQ(2, pPopupBar->GetControls()->GetCount());
        EXPECT_EQ(ID_STATE_INNER, pPopupBar->GetControls()->GetAt(0)->GetID());
        auto* pInner = static_cast<CXTPControlPopup*>(pPopupBar->GetControls()->GetAt(1));
        EXPECT_EQ(nullptr, pInner->GetCommandBar());
        EXPECT_EQ(0, pInner->GetCommandBarId());
        pInner->SetCommandBar(nullptr);
    }
}

// A layout that stores the menu bar as a toolbar: a toolbar under the menu
// bar's id, or the menu bar with a toolbar's type. The menu bar stays the
// program's menu bar, shown; a stored bar of another class leaves its
// contents too.
TEST_F(Layout, AMenuBarStoredAsAToolbarStaysAMenuBar)
{
    size_t nBuilt = 0;
    std::vector<BYTE> toolbar, menuBar;
    {
        StateFrameHolder frame(StateTestFrame::Make());
        ASSERT_NE(nullptr, frame.p);
        CXTPToolBar* pMine = frame->Bars()->AddCustomBar(L"Mine", 300);
        ASSERT_NE(nullptr, pMine);
        pMine->GetControls()->Add(xtpControlButton, ID_STATE_FIRST);
        pMine->GetControls()->Add(xtpControlButton, ID_STATE_SECOND);
        pMine->GetControls()->Add(xtpControlButton, ID_STATE_OTHER);
        frame->Bars()->SaveBarState(kPrefix);
        toolbar = Stored();
        frame->Bars()->RemoveCommandBar(pMine);
        nBuilt = StateTestFrame::Ids(frame->Bars()->GetMenuBar()).size();
        frame->Bars()->GetMenuBar()->GetControls()->Add(xtpControlButton, ID_STATE_OTHER);
        frame->Bars()->SaveBarState(kPrefix);
        menuBar = Stored();
    }
    // The toolbar's bar id follows its class name, its type and its position.
    const int nMenuBarId = 1;
    const size_t nToolbarId = 4 + 6 + 11 + 4 + 4;
    ASSERT_EQ(0, std::memcmp(toolbar.data() + 4 + 6, "CXTPToolBar", 11));
    // The menu bar's type follows its class name.
    const char name[] = "CXTPMenuBar";
    const auto at = std::search(menuBar.begin(), menuBar.end(), name, name + 11);
    ASSERT_NE(menuBar.end(), at);
    const int nToolbarType = xtpBarTypeNormal;
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        size_t nControls;
    } cases[] = {
        {"a toolbar under its id", Patched(toolbar, nToolbarId, &nMenuBarId, 4), nBuilt},
        {"with a toolbar's type", Patched(menuBar, static_cast<size_t>(at - menuBar.begin()) + 11, &nToolbarType, 4),
         nBuilt + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreBinary(c.bytes);
        StateFrameHolder frame(StateTestFrame::Make());
        ASSERT_NE(nullptr, frame.p);
        frame->Bars()->LoadBarState(kPrefix);
        CXTPCommandBar* pMenuBar = frame->Bars()->GetMenuBar();
        ASSERT_NE(nullptr, pMenuBar);
        EXPECT_TRUE(pMenuBar->IsKindOf(RUNTIME_CLASS(CXTPMenuBar)));
        EXPECT_EQ(pMenuBar, frame->Bars()->FindCommandBar(1));
        EXPECT_EQ(xtpBarTypeMenuBar, pMenuBar->GetType());
        EXPECT_TRUE(pMenuBar->IsVisible());
        EXPECT_EQ(c.nControls, StateTestFrame::Ids(pMenuBar).size());
        EXPECT_EQ(3, frame->Bars()->GetCount());
    }
}

TEST_F(Layout, SixteenThousandBytesStayInTheProfileOneMoreGoesToAHiddenFile)
{
    StateFrameHolder frame(MakeChanged());
    ASSERT_NE(nullptr, frame.p);
    CXTPControls* pControls = frame->Standard()->GetControls();
    // The layout grows by two bytes a caption character; a window list (with
    // a class name of odd length) makes its size odd.
    auto sizeWith = [&](int nCaption) {
        pControls->GetAt(0)->SetCaption(CString(L'x', nCaption));
        frame->Bars()->SaveBarState(kPrefix);
        return static_cast<int>(Stored().size());
    };
    const int nBase = sizeWith(300);
    ASSERT_EQ(0, (16000 - nBase) % 2);
    const int nEven = 300 + (16000 - nBase) / 2;
    EXPECT_EQ(16000, sizeWith(nEven));
    EXPECT_EQ(0, static_cast<int>(AfxGetApp()->GetProfileInt(kControls, L"LoadFromFile", -1)));

    pControls->AddControl(new CXTPControlWindowList, ID_STATE_OTHER);
    const int nOddBase = sizeWith(300);
    ASSERT_EQ(0, (16001 - nOddBase) % 2);
    EXPECT_EQ(16001, sizeWith(300 + (16001 - nOddBase) / 2));
    CWinApp* pApp = AfxGetApp();
    EXPECT_EQ(1, static_cast<int>(pApp->GetProfileInt(kControls, L"LoadFromFile", -1)));
    CString strPath;
    frame->Bars()->GetLayoutFilePath(strPath, kPrefix);
    EXPECT_EQ(strPath, pApp->GetProfileString(kControls, L"Controls", L""));
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, dwAttributes);
    EXPECT_TRUE(dwAttributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(strPath + L".partial"));

    // The file loads back.
    {
        StateFrameHolder loaded(StateTestFrame::Make());
        loaded->Bars()->LoadBarState(kPrefix);
        EXPECT_EQ(4, loaded->Standard()->GetControls()->GetCount());
        EXPECT_EQ(16001 - nOddBase + 600, 2 * loaded->Standard()->GetControls()->GetAt(0)->GetCaption().GetLength());
    }
    // A short layout again: the profile holds it and the file is gone.
    sizeWith(10);
    EXPECT_EQ(0, static_cast<int>(pApp->GetProfileInt(kControls, L"LoadFromFile", -1)));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(strPath));
}

TEST_F(Layout, ALayoutFileThatCannotBeWrittenGoesToTheProfile)
{
    StateFrameHolder frame(MakeChanged());
    ASSERT_NE(nullptr, frame.p);
    const std::wstring folder = testsupport::TestOutputPath(L"no-such-folder");
    ::RemoveDirectoryW(folder.c_str());
    const CString strPath = (folder + L"\\layout").c_str();
    frame->Bars()->SetLayoutFileName(strPath);
    frame->Standard()->GetControls()->GetAt(0)->SetCaption(CString(L'y', 9000));
    frame->Bars()->SaveBarState(kPrefix);
    CWinApp* pApp = AfxGetApp();
    EXPECT_EQ(0, static_cast<int>(pApp->GetProfileInt(kControls, L"LoadFromFile", -1)));
    EXPECT_GT(Stored().size(), 18000u);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(strPath));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(strPath + L".partial"));

    StateFrameHolder loaded(StateTestFrame::Make());
    loaded->Bars()->LoadBarState(kPrefix);
    EXPECT_EQ(9000, loaded->Standard()->GetControls()->GetAt(0)->GetCaption().GetLength());
    // A missing file that the profile still names loads nothing.
    pApp->WriteProfileString(kControls, L"Controls", strPath);
    pApp->WriteProfileInt(kControls, L"LoadFromFile", 1);
    StateFrameHolder missing(StateTestFrame::Make());
    missing->Bars()->LoadBarState(kPrefix);
    EXPECT_EQ(0, missing->Standard()->GetControls()->GetAt(0)->GetCaption().GetLength());
}

TEST_F(Layout, TheLayoutFileLivesInTheApplicationDataFolder)
{
    StateFrameHolder frame(StateTestFrame::Make());
    wchar_t szFolder[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder)));
    CString strPath;
    frame->Bars()->GetLayoutFilePath(strPath, L"Bars\\Of\\Mine");
    EXPECT_EQ(CString(szFolder) + L"\\" + AfxGetApp()->m_pszAppName + L"\\Bars_Of_Mine", strPath);
    const DWORD dwFolder = ::GetFileAttributesW(CString(szFolder) + L"\\" + AfxGetApp()->m_pszAppName);
    EXPECT_TRUE(dwFolder != INVALID_FILE_ATTRIBUTES && (dwFolder & FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(Layout, AChangedProgramToolbarAsksBeforeTheCustomizedOneReturnsUnlessSilent)
{
    {
        // The user took Second off the toolbar.
        StateFrameHolder frame(StateTestFrame::Make());
        frame->Standard()->GetControls()->Remove(1);
        frame->Bars()->SaveBarState(kPrefix);
    }
    // A later program adds Other to the toolbar it builds.
    auto makeUpdated = [] {
        StateTestFrame* pFrame = StateTestFrame::Make();
        CXTPControls* pControls = pFrame->Standard()->GetControls();
        pControls->Add(xtpControlButton, ID_STATE_OTHER);
        pControls->CreateOriginalControls();
        return pFrame;
    };
    const std::vector<int> updated{ID_STATE_FIRST, ID_STATE_SECOND, ID_STATE_POPUP, ID_STATE_OTHER};
    {
        StateFrameHolder frame(makeUpdated());
        frame->Bars()->LoadBarState(kPrefix, TRUE);
        EXPECT_EQ(updated, StateTestFrame::Ids(frame->Standard()));
    }
    for (int nAnswer : {IDYES, IDNO}) {
        SCOPED_TRACE(nAnswer);
        StateFrameHolder frame(makeUpdated());
        std::wstring question;
        testsupport::DialogAnswerer answerer([&](HWND hDialog) {
            question = testsupport::DialogTexts(hDialog);
            testsupport::PressDialogButton(hDialog, nAnswer);
        });
        frame->Bars()->LoadBarState(kPrefix, FALSE);
        EXPECT_TRUE(answerer.Finish());
        EXPECT_NE(std::wstring::npos,
                  question.find(L"Due to a software update the toolbar 'Standard' has changed. Would you like to "
                                L"reset your customized toolbar and load the new one?"));
        if (nAnswer == IDYES) {
            EXPECT_EQ(updated, StateTestFrame::Ids(frame->Standard()));
        } else {
            EXPECT_EQ((std::vector<int>{ID_STATE_FIRST, ID_STATE_POPUP}), StateTestFrame::Ids(frame->Standard()));
            // The program's own contents stay what Reset goes back to.
            EXPECT_EQ(4, frame->Standard()->GetControls()->GetOriginalControls()->GetCount());
        }
    }
}

TEST_F(Layout, AToolbarTheUserMadeComesBackFromTheLayoutAlone)
{
    {
        StateFrameHolder frame(StateTestFrame::Make());
        CXTPToolBar* pMine = frame->Bars()->AddCustomBar(L"Mine", 300);
        ASSERT_NE(nullptr, pMine);
        pMine->GetControls()->Add(xtpControlButton, ID_STATE_OTHER);
        ASSERT_TRUE(frame->Bars()->DockCommandBar(pMine, xtpBarBottom));
        frame->Bars()->SaveBarState(kPrefix);
    }
    StateFrameHolder frame(StateTestFrame::Make());
    EXPECT_EQ(nullptr, frame->Bars()->FindCommandBar(300));
    frame->Bars()->LoadBarState(kPrefix);
    auto* pMine = DYNAMIC_DOWNCAST(CXTPToolBar, frame->Bars()->FindCommandBar(300));
    ASSERT_NE(nullptr, pMine);
    EXPECT_EQ(4, frame->Bars()->GetCount());
    EXPECT_FALSE(pMine->IsBuiltIn());
    EXPECT_EQ(CString(L"Mine"), pMine->GetTitle());
    EXPECT_EQ((std::vector<int>{ID_STATE_OTHER}), StateTestFrame::Ids(pMine));
    EXPECT_EQ(frame->Bars()->GetDockBar(xtpBarBottom), pMine->GetDockBar());
    EXPECT_NE(nullptr, pMine->GetDragContext());
    EXPECT_TRUE(::IsWindow(pMine->GetSafeHwnd()));
    // Unchanged built-in bars are not in the layout: their contents stay the program's.
    EXPECT_EQ((std::vector<int>{ID_STATE_OTHER}), StateTestFrame::Ids(frame->Second()));
}


// Edit and combo boxes with the list's items: once such a layout was dropped whole.
TEST_F(Layout, EditAndComboBoxesComeBackWithTheListsItems)
{
    {
        StateFrameHolder frame(MakeChanged());
        ASSERT_NE(nullptr, frame.p);
        CXTPControls* pControls = frame->Standard()->GetControls();
        auto* pEdit = static_cast<CXTPControlEdit*>(pControls->Add(xtpControlEdit, ID_STATE_OTHER));
        pEdit->SetWidth(140);
        pEdit->SetEditHint(L"Find");
        auto* pCombo = static_cast<CXTPControlComboBox*>(pControls->Add(xtpControlComboBox, ID_STATE_INNER));
        pCombo->SetWidth(120);
        for (const wchar_t* item : {L"Daily", L"Weekly", L"Monthly"})
            pCombo->AddString(item);
        frame->Bars()->SaveBarState(kPrefix);
    }
    StateFrameHolder frame(StateTestFrame::Make());
    ASSERT_NE(nullptr, frame.p);
    frame->Bars()->LoadBarState(kPrefix);
    ASSERT_EQ((std::vector<int>{ID_STATE_FIRST, ID_STATE_SECOND, ID_STATE_POPUP, ID_STATE_OTHER, ID_STATE_INNER}),
              StateTestFrame::Ids(frame->Standard()));
    auto* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, frame->Standard()->GetControls()->GetAt(3));
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(140, pEdit->GetWidth());
    EXPECT_EQ(CString(L"Find"), pEdit->GetEditHint());
    auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, frame->Standard()->GetControls()->GetAt(4));
    ASSERT_NE(nullptr, pCombo);
    EXPECT_EQ(120, pCombo->GetWidth());
    ASSERT_NE(nullptr, pCombo->GetListBox());
    ASSERT_EQ(3, pCombo->GetListBox()->GetCount());
    wchar_t text[16] = {};
    pCombo->GetListBox()->SendMessage(LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"Monthly", text);
    EXPECT_EQ(0, pCombo->GetCommandBarId()) << "the list was found among the loaded bars";
}
