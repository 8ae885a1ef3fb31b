// The exchange of bars and controls on its own: keys older data lacks,
// what the registry keeps of a control, custom icons and temporary controls.
#include <gtest/gtest.h>

#include "CArchive.h"
#include "CMemFile.h"
#include "CXTPControlButton.h"
#include "CXTPControls.h"
#include "CXTPPropExchangeArchive.h"
#include "CXTPPropExchangeRegistry.h"
#include "CXTPToolBar.h"
#include "RegistryScratch.h"
#include "StateTestIds.h"

#include <vector>

namespace {

// The number of values a key holds.
DWORD ValueCount(HKEY hParent, const wchar_t* sub)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(hParent, sub, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return static_cast<DWORD>(-1);
    DWORD nValues = 0;
    ::RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nValues, nullptr, nullptr,
                       nullptr, nullptr);
    ::RegCloseKey(hKey);
    return nValues;
}

bool KeyExists(HKEY hParent, const wchar_t* sub)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(hParent, sub, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// A control of the registry exchange: its class entry, then its keys.
void StoreControl(HKEY hParent, const wchar_t* section, CXTPControl* pControl)
{
    CXTPPropExchangeRegistry px(FALSE, hParent, section);
    CObject* pObject = pControl;
    px.ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl));
    pControl->DoPropExchange(&px);
}

} // namespace

TEST(BarExchange, AToolbarStoredAtSchemaSixHasNeitherCloseableNorContextMenu)
{
    auto* pStored = new CXTPToolBar;
    pStored->SetCloseable(FALSE);
    pStored->SetContextMenuPresent(FALSE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = 6;
        pStored->DoPropExchange(&px);
    }
    const auto nSchema6 = file.GetLength();
    pStored->InternalRelease();

    file.SeekToBegin();
    auto* pLoaded = new CXTPToolBar;
    pLoaded->SetCloseable(FALSE);
    pLoaded->SetContextMenuPresent(FALSE);
    {
        CArchive ar(&file, CArchive::load);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = 6;
        pLoaded->DoPropExchange(&px);
        EXPECT_EQ(0u, ar.GetBytesLeft()) << "nothing more was read than written";
    }
    EXPECT_TRUE(pLoaded->IsCloseable());
    EXPECT_TRUE(pLoaded->IsContextMenuPresent());
    pLoaded->InternalRelease();

    // The current schema writes the two switches: eight bytes more.
    auto* pCurrent = new CXTPToolBar;
    CMemFile current;
    {
        CArchive ar(&current, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        pCurrent->DoPropExchange(&px);
    }
    EXPECT_EQ(nSchema6 + 8, current.GetLength());
    pCurrent->InternalRelease();
}

TEST(BarExchange, TheRegistryKeepsOfADefaultControlOnlyItsClass)
{
    testsupport::RegistryScratch scratch(L"Software\\OrbalinTests\\ControlExchange");
    auto* pDefault = new CXTPControlButton;
    pDefault->SetID(-1);
    StoreControl(scratch.Key(), L"Default", pDefault);
    EXPECT_EQ(1u, ValueCount(scratch.Key(), L"Default"));
    EXPECT_TRUE(scratch.Has(L"Default", L"Class"));
    EXPECT_FALSE(KeyExists(scratch.Key(), L"Default\\CustomIcon"));
    pDefault->InternalRelease();

    // A custom icon id writes the icon's section even without icons; it loads back.
    auto* pIcon = new CXTPControlButton;
    pIcon->SetID(ID_STATE_FIRST);
    pIcon->SetCustomIconId(ID_STATE_OTHER);
    pIcon->SetBeginGroup(TRUE);
    StoreControl(scratch.Key(), L"Icon", pIcon);
    EXPECT_TRUE(KeyExists(scratch.Key(), L"Icon\\CustomIcon"));
    EXPECT_TRUE(scratch.Has(L"Icon", L"CustomIconId"));
    pIcon->InternalRelease();

    CXTPPropExchangeRegistry px(TRUE, scratch.Key(), L"Icon");
    CObject* pObject = nullptr;
    ASSERT_TRUE(px.ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl)));
    auto* pLoaded = DYNAMIC_DOWNCAST(CXTPControlButton, pObject);
    ASSERT_NE(nullptr, pLoaded);
    pLoaded->DoPropExchange(&px);
    EXPECT_EQ(ID_STATE_FIRST, pLoaded->GetID());
    EXPECT_EQ(ID_STATE_OTHER, pLoaded->GetCustomIconId());
    EXPECT_TRUE(pLoaded->GetBeginGroup());
    EXPECT_EQ(xtpControlButton, pLoaded->GetType());
    pLoaded->InternalRelease();
}

TEST(BarExchange, TemporaryControlsAreNeitherCountedNorWritten)
{
    testsupport::RegistryScratch scratch(L"Software\\OrbalinTests\\ControlExchange");
    auto* pControls = new CXTPControls;
    pControls->Add(xtpControlButton, ID_STATE_FIRST, nullptr, -1, TRUE);
    pControls->Add(xtpControlButton, ID_STATE_SECOND);
    {
        CXTPPropExchangeRegistry px(FALSE, scratch.Key(), L"Controls");
        pControls->DoPropExchange(&px);
    }
    EXPECT_TRUE(KeyExists(scratch.Key(), L"Controls\\Control0"));
    EXPECT_FALSE(KeyExists(scratch.Key(), L"Controls\\Control1"));
    pControls->InternalRelease();

    auto* pLoaded = new CXTPControls;
    CXTPPropExchangeRegistry px(TRUE, scratch.Key(), L"Controls");
    pLoaded->DoPropExchange(&px);
    ASSERT_EQ(1, pLoaded->GetCount());
    EXPECT_EQ(ID_STATE_SECOND, pLoaded->GetAt(0)->GetID());
    EXPECT_EQ(0, pLoaded->GetAt(0)->GetIndex());
    EXPECT_EQ(pLoaded, pLoaded->GetAt(0)->GetControls());
    pLoaded->InternalRelease();
}
