// What the user customized comes back with the saved bar state: a toolbar
// made by the user with its buttons, a button moved between bars and a new
// caption; a layout too long for the profile comes back through its file.
#include "CustomizeFixture.h"

#include "CWinApp.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPToolBar.h"

#include <gtest/gtest.h>

namespace {

// The profile section that both frames save to and load from; the controls' entries sit under this
// name with "-Controls" appended.
constexpr wchar_t kSection[] = L"CustomizeLayoutTest";
// Given to the Standard bar in both the saving and the loading frame.
constexpr int kStandardId = 214;

// Takes the first bar with that title. DYNAMIC_DOWNCAST gives null when that bar is not a toolbar,
// and the function also returns null when no title matches.
CXTPToolBar* FindBar(CXTPCommandBars* pBars, LPCTSTR lpszTitle)
{
    for (int i = 0; i < pBars->GetCount(); ++i)
        if (pBars->GetAt(i)->GetTitle() == lpszTitle)
            return DYNAMIC_DOWNCAST(CXTPToolBar, pBars->GetAt(i));
    return nullptr;
}

// Each entry is "id:custom caption" and the expand button is skipped, so comparing two lists
// checks order, ids and captions at once.
std::vector<std::wstring> Captions(CXTPToolBar* pBar)
{
    std::vector<std::wstring> captions;
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i) {
        CXTPControl* pControl = pBar->GetControls()->GetAt(i);
        if (pControl->GetID() != XTP_ID_TOOLBAR_EXPAND)
            captions.push_back(std::to_wstring(pControl->GetID()) + L":" + static_cast<LPCTSTR>(pControl->GetCustomCaption()));
    }
    return captions;
}

// Both frames build Standard the same way, so the loaded state is applied to an identical bar.
CXTPToolBar* AddStandard(CXTPCommandBars* pBars)
{
    CXTPToolBar* pBar = AddTestBar(pBars, L"Standard", {101, 102, 103});
    pBar->SetBarID(kStandardId);
    pBar->GetControls()->CreateOriginalControls();
    return pBar;
}

} // namespace

TEST(CustomizeLayout, AUserToolbarMovedButtonsAndCaptionsComeBackAndALongLayoutThroughItsFile)
{
    // Two rounds. With 8-character captions the layout fits the profile. With 400 characters on
    // Mine's 42 controls (one moved, one copied, 40 clones of 102), that is 16800 caption
    // characters, and LoadFromFile is expected to be 1.
    for (const int nCaptionLength : {8, 400}) {
        SCOPED_TRACE(nCaptionLength);
        std::vector<std::wstring> standardBefore, mineBefore;
        {
            OwnerFrameHolder frame(OwnerTestFrame::Make());
            ASSERT_NE(frame.p, nullptr);
            CXTPCommandBars* pBars = frame->Bars();
            CXTPToolBar* pStandard = AddStandard(pBars);
            CXTPToolBar* pMine = pBars->AddCustomBar(L"Mine", 0xE800);
            ASSERT_NE(pMine, nullptr);
            // 103 moved to the user's bar, 101 copied there, every button captioned anew.
            CXTPControl* pMoved = pStandard->GetControls()->FindControl(103);
            // The clone is taken while pMoved is still valid, before Remove takes it off Standard.
            pMine->GetControls()->AddClone(pMoved);
            pStandard->GetControls()->Remove(pMoved);
            pMine->GetControls()->AddClone(pStandard->GetControls()->FindControl(101));
            for (int n = 0; n < 40; ++n)
                pMine->GetControls()->AddClone(pStandard->GetControls()->FindControl(102));
            for (CXTPToolBar* pBar : {pStandard, pMine}) {
                // Control i is captioned with letter i % 26 repeated: i = 0 gives 'a', and i = 27
                // gives 'b'.
                for (int i = 0; i < pBar->GetControls()->GetCount(); ++i)
                    pBar->GetControls()->GetAt(i)->SetCustomCaption(
                        (std::wstring(static_cast<size_t>(nCaptionLength), L'a' + static_cast<wchar_t>(i % 26))).c_str());
            }
            standardBefore = Captions(pStandard);
            mineBefore = Captions(pMine);
            pBars->SaveBarState(kSection);
        }
        const CString strControls = CString(kSection) + L"-Controls";
        // The -1 default fails both cases if the entry was never written.
        EXPECT_EQ(AfxGetApp()->GetProfileInt(strControls, L"LoadFromFile", -1), nCaptionLength > 100 ? 1 : 0);

        OwnerFrameHolder frame(OwnerTestFrame::Make());
        ASSERT_NE(frame.p, nullptr);
        CXTPCommandBars* pBars = frame->Bars();
        AddStandard(pBars);
        // Only Standard exists before loading; Mine has to be recreated from the saved state, and
        // IsBuiltIn false shows it comes back as a user bar.
        pBars->LoadBarState(kSection, TRUE);
        CXTPToolBar* pStandard = FindBar(pBars, L"Standard");
        CXTPToolBar* pMine = FindBar(pBars, L"Mine");
        ASSERT_NE(pStandard, nullptr);
        ASSERT_NE(pMine, nullptr);
        EXPECT_EQ(Captions(pStandard), standardBefore);
        EXPECT_EQ(Captions(pMine), mineBefore);
        EXPECT_FALSE(pMine->IsBuiltIn());
    }
}
