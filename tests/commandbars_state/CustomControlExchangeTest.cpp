// The keys of a custom control through the registry and the archive: its
// borders, window size and vertical option come back, and the window it
// hosted is found again by its dialog id among the frame's children; data
// from before the dialog id was kept hosts nothing until the program assigns
// a window, and the control measures as a button meanwhile.
#include <gtest/gtest.h>

#include "CArchive.h"
#include "CMemFile.h"
#include "CXTPBarsExchangeParams.h"
#include "CXTPControlButton.h"
#include "CXTPControlCustom.h"
#include "CXTPControls.h"
#include "CXTPPropExchangeArchive.h"
#include "CXTPPropExchangeRegistry.h"
#include "MeasuringDC.h"
#include "RegistryScratch.h"
#include "StateTestFrame.h"
#include "StateTestIds.h"

namespace {

constexpr int kHostedId = 4242;

// A custom control with every key off its default, hosting hWnd.
CXTPControlCustom* MakeStored(HWND hWnd)
{
    auto* pCustom = new CXTPControlCustom;
    pCustom->SetID(ID_STATE_OTHER);
    pCustom->SetCaption(L"Level");
    pCustom->SetBorders(1, 2, 3, 4);
    pCustom->SetSize(CSize(80, 20));
    pCustom->SetVerticalPositionOption(xtpVerticalButton);
    pCustom->SetControlId(kHostedId);
    pCustom->SetControl(hWnd);
    return pCustom;
}

void ExpectKeys(CXTPControlCustom* pLoaded)
{
    EXPECT_EQ(ID_STATE_OTHER, pLoaded->GetID());
    EXPECT_EQ(xtpControlCustom, pLoaded->GetType());
    EXPECT_EQ(CRect(1, 2, 3, 4), pLoaded->GetBorders());
    EXPECT_EQ(CSize(80, 20), pLoaded->GetControlSize());
    EXPECT_EQ(xtpVerticalButton, pLoaded->GetVerticalPositionOption());
}

class CustomControlExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = StateTestFrame::Make();
        ASSERT_NE(nullptr, m_pFrame);
        m_hHosted = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 80, 20, m_pFrame->GetSafeHwnd(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHostedId)), nullptr, nullptr);
        ASSERT_NE(nullptr, m_hHosted);
        m_params.pCommandBars = m_pFrame->Bars();
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
    }

    StateTestFrame* m_pFrame = nullptr;
    HWND m_hHosted = nullptr;
    CXTPBarsExchangeParams m_params;
};

TEST_F(CustomControlExchange, RegistryKeepsTheKeysAndTheWindowIsFoundAgain)
{
    testsupport::RegistryScratch scratch(L"Software\\OrbalinTests\\CustomControlExchange");
    CXTPControlCustom* pStored = MakeStored(m_hHosted);
    {
        CXTPPropExchangeRegistry px(FALSE, scratch.Key(), L"Custom");
        CObject* pObject = pStored;
        px.ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl));
        pStored->DoPropExchange(&px);
    }
    pStored->InternalRelease();
    for (const wchar_t* value : {L"Borders", L"ControlSize", L"VerticalOptions", L"ControlId"})
        EXPECT_TRUE(scratch.Has(L"Custom", value)) << value;

    CXTPPropExchangeRegistry px(TRUE, scratch.Key(), L"Custom");
    px.m_pParameters = &m_params;
    CObject* pObject = nullptr;
    ASSERT_TRUE(px.ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl)));
    auto* pLoaded = DYNAMIC_DOWNCAST(CXTPControlCustom, pObject);
    ASSERT_NE(nullptr, pLoaded);
    pLoaded->DoPropExchange(&px);
    ExpectKeys(pLoaded);
    EXPECT_EQ(kHostedId, pLoaded->GetControlId());
    EXPECT_EQ(m_hHosted, pLoaded->GetControl());
    pLoaded->InternalRelease();
}

TEST_F(CustomControlExchange, ArchiveKeepsTheDialogIdOnlyAboveSchemaFive)
{
    struct Case {
        UINT nSchema;
        bool bHosts;
    };
    for (const Case& c : {Case{16, true}, Case{6, true}, Case{5, false}}) {
        SCOPED_TRACE(c.nSchema);
        CMemFile file;
        CXTPControlCustom* pStored = MakeStored(m_hHosted);
        {
            CArchive ar(&file, CArchive::store);
            CXTPPropExchangeArchive px(ar);
            px.m_nSchema = c.nSchema;
            pStored->DoPropExchange(&px);
        }
        pStored->InternalRelease();

        file.SeekToBegin();
        auto* pLoaded = new CXTPControlCustom;
        {
            CArchive ar(&file, CArchive::load);
            CXTPPropExchangeArchive px(ar);
            px.m_nSchema = c.nSchema;
            px.m_pParameters = &m_params;
            pLoaded->DoPropExchange(&px);
            EXPECT_EQ(0u, ar.GetBytesLeft()) << "nothing more was read than written";
        }
        ExpectKeys(pLoaded);
        EXPECT_EQ(c.bHosts ? kHostedId : 0, pLoaded->GetControlId());
        EXPECT_EQ(c.bHosts ? m_hHosted : nullptr, pLoaded->GetControl());

        // On a bar: with its window it is the window and the borders, without
        // one it is as large as a button of its caption.
        CXTPControls* pControls = m_pFrame->Standard()->GetControls();
        pControls->AddControl(pLoaded, ID_STATE_OTHER);
        CXTPControl* pButton = pControls->Add(xtpControlButton, ID_STATE_OTHER);
        pButton->SetCaption(L"Level");
        MeasuringDC measuring;
        EXPECT_EQ(c.bHosts ? CSize(84, 26) : pButton->GetSize(&measuring.Get()), pLoaded->GetSize(&measuring.Get()));
        EXPECT_NE(CSize(0, 0), pLoaded->GetSize(&measuring.Get()));
        pControls->Remove(pButton);
        pControls->Remove(pLoaded);
    }
}

} // namespace
