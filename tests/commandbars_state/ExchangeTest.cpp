// The exchange of bars and controls on its own: keys older data lacks,
// what the registry keeps of a control, custom icons, temporary controls,
// and the edit and combo boxes with their list's items.
#include <gtest/gtest.h>

#include "CArchive.h"
#include "CMemFile.h"
#include "CXTPControlButton.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControlEdit.h"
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
    // Opening the key only for reading is enough; a key that cannot be opened gives (DWORD)-1,
    // which no real count such as 1 can equal, so a missing key fails the count checks.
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
    // Only whether the key opens matters; the handle is closed again at once.
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(hParent, sub, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// A control of the registry exchange: its class entry, then its keys.
void StoreControl(HKEY hParent, const wchar_t* section, CXTPControl* pControl)
{
    // FALSE makes this a store; the class entry goes first and the keys after it, the same order
    // in which LoadControl reads them back.
    CXTPPropExchangeRegistry px(FALSE, hParent, section);
    CObject* pObject = pControl;
    px.ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl));
    pControl->DoPropExchange(&px);
}

// A control stored in an archive at the schema and loaded back into a new
// object of its class; fails when the load reads more or less than was written.
template <class T>
T* ArchiveRoundTrip(T* pStored, int nSchema)
{
    // The inner block destroys the storing archive, which flushes it into the file, before the
    // file is rewound for loading.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = nSchema;
        pStored->DoPropExchange(&px);
    }
    file.SeekToBegin();
    // The loaded object is a fresh default-built T, so any key the load skips keeps T's default;
    // the caller owns both pStored and the returned object.
    auto* pLoaded = new T;
    CArchive ar(&file, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    px.m_nSchema = nSchema;
    pLoaded->DoPropExchange(&px);
    // A schema-dependent key read on one side but not the other leaves bytes over or runs short,
    // and this check catches it.
    EXPECT_EQ(0u, ar.GetBytesLeft()) << "the load read what the store wrote";
    return pLoaded;
}

// A control of the registry exchange loaded back by its class entry.
CXTPControl* LoadControl(HKEY hParent, const wchar_t* section)
{
    CXTPPropExchangeRegistry px(TRUE, hParent, section);
    CObject* pObject = nullptr;
    // Without a readable class entry there is nothing to build, so callers get nullptr and check
    // the type with DYNAMIC_DOWNCAST.
    if (!px.ExchangeObjectInstance(&pObject, RUNTIME_CLASS(CXTPControl)))
        return nullptr;
    auto* pControl = static_cast<CXTPControl*>(pObject);
    pControl->DoPropExchange(&px);
    return pControl;
}

CXTPControlEdit* MakeEdit()
{
    // Each value set here differs from the default a bare edit loads at schema 5 (label shown,
    // width 100, writable, empty hint), so a lost key shows up.
    auto* pEdit = new CXTPControlEdit;
    pEdit->SetID(ID_STATE_FIRST);
    pEdit->ShowLabel(FALSE);
    pEdit->SetWidth(180);
    pEdit->SetReadOnly(TRUE);
    pEdit->SetEditHint(L"Search");
    return pEdit;
}

CXTPControlComboBox* MakeComboBox()
{
    // ExpectComboBoxAsMade checks exactly these values after each round trip.
    auto* pCombo = new CXTPControlComboBox;
    pCombo->SetID(ID_STATE_SECOND);
    pCombo->SetDropDownListStyle(FALSE);
    pCombo->SetWidth(150);
    pCombo->SetStyle(1);
    pCombo->SetEditHint(L"Pick one");
    pCombo->SetAutoComplete(TRUE);
    pCombo->SetEditIconId(ID_STATE_OTHER);
    pCombo->SetDropDownItemCount(5);
    return pCombo;
}

void ExpectEditAsMade(CXTPControlEdit* pEdit)
{
    EXPECT_EQ(ID_STATE_FIRST, pEdit->GetID());
    EXPECT_FALSE(pEdit->GetShowLabel());
    EXPECT_EQ(180, pEdit->GetWidth());
    EXPECT_TRUE(pEdit->GetReadOnly());
    EXPECT_EQ(CString(L"Search"), pEdit->GetEditHint());
}

void ExpectComboBoxAsMade(CXTPControlComboBox* pCombo)
{
    EXPECT_EQ(ID_STATE_SECOND, pCombo->GetID());
    EXPECT_FALSE(pCombo->GetDropDownListStyle());
    EXPECT_EQ(nullptr, pCombo->GetEditCtrl()) << "a drop list has no edit";
    EXPECT_EQ(150, pCombo->GetWidth());
    EXPECT_EQ(1, pCombo->GetComboStyle());
    EXPECT_EQ(CString(L"Pick one"), pCombo->GetEditHint());
    EXPECT_TRUE(pCombo->GetAutoComplete());
    EXPECT_EQ(ID_STATE_OTHER, pCombo->GetEditIconId());
    EXPECT_EQ(5, pCombo->GetDropDownItemCount());
}

} // namespace

TEST(BarExchange, AToolbarStoredAtSchemaSixHasNeitherCloseableNorContextMenu)
{
    auto* pStored = new CXTPToolBar;
    // Both switches are turned off so that their loaded value shows whether the load set them.
    pStored->SetCloseable(FALSE);
    pStored->SetContextMenuPresent(FALSE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = 6;
        pStored->DoPropExchange(&px);
    }
    // The schema-6 length is the baseline that the current schema's output is compared against.
    const auto nSchema6 = file.GetLength();
    pStored->InternalRelease();

    file.SeekToBegin();
    auto* pLoaded = new CXTPToolBar;
    // The loaded bar starts with both switches off too, so the TRUE read after loading comes from
    // the schema-6 load itself and not from a preset.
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
        // No m_nSchema is set here, so the exchange runs at its own default schema.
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
    // A single value, the Class entry, means no key of a default button was written.
    EXPECT_EQ(1u, ValueCount(scratch.Key(), L"Default"));
    EXPECT_TRUE(scratch.Has(L"Default", L"Class"));
    EXPECT_FALSE(KeyExists(scratch.Key(), L"Default\\CustomIcon"));
    pDefault->InternalRelease();

    // A custom icon id writes the icon's section even without icons; it loads back.
    auto* pIcon = new CXTPControlButton;
    // A non-default id, icon id and group start give the load three keys to restore.
    pIcon->SetID(ID_STATE_FIRST);
    pIcon->SetCustomIconId(ID_STATE_OTHER);
    pIcon->SetBeginGroup(TRUE);
    StoreControl(scratch.Key(), L"Icon", pIcon);
    EXPECT_TRUE(KeyExists(scratch.Key(), L"Icon\\CustomIcon"));
    EXPECT_TRUE(scratch.Has(L"Icon", L"CustomIconId"));
    pIcon->InternalRelease();

    // Loading goes in StoreControl's order: the class entry builds the object, then DoPropExchange
    // fills its keys.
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
    // The trailing TRUE makes the first button temporary; the second button is then written as
    // Control0, and no Control1 exists.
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
    // The one loaded control is the second button, which now sits at index 0 and points back to
    // the collection that holds it.
    EXPECT_EQ(ID_STATE_SECOND, pLoaded->GetAt(0)->GetID());
    EXPECT_EQ(0, pLoaded->GetAt(0)->GetIndex());
    EXPECT_EQ(pLoaded, pLoaded->GetAt(0)->GetControls());
    pLoaded->InternalRelease();
}

TEST(BoxExchange, EditAndComboBoxComeBackFromTheArchiveAndTheRegistry)
{
    CXTPControlEdit* pEdit = MakeEdit();
    CXTPControlComboBox* pCombo = MakeComboBox();

    // pEdit and pCombo are used again below for the registry store, so the archive round trip only
    // reads them.
    CXTPControlEdit* pArchivedEdit = ArchiveRoundTrip(pEdit, XTP_SCHEMA_CURRENT);
    ExpectEditAsMade(pArchivedEdit);
    pArchivedEdit->InternalRelease();
    CXTPControlComboBox* pArchivedCombo = ArchiveRoundTrip(pCombo, XTP_SCHEMA_CURRENT);
    ExpectComboBoxAsMade(pArchivedCombo);
    pArchivedCombo->InternalRelease();

    testsupport::RegistryScratch scratch(L"Software\\OrbalinTests\\ControlExchange");
    StoreControl(scratch.Key(), L"Edit", pEdit);
    StoreControl(scratch.Key(), L"Combo", pCombo);
    // The originals are released only after both are in the registry; the checks then run on the
    // loaded copies alone.
    pEdit->InternalRelease();
    pCombo->InternalRelease();
    CXTPControl* pLoadedEdit = LoadControl(scratch.Key(), L"Edit");
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CXTPControlEdit, pLoadedEdit));
    // The cast follows the assertion that the downcast succeeded.
    ExpectEditAsMade(static_cast<CXTPControlEdit*>(pLoadedEdit));
    pLoadedEdit->InternalRelease();
    CXTPControl* pLoadedCombo = LoadControl(scratch.Key(), L"Combo");
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CXTPControlComboBox, pLoadedCombo));
    ExpectComboBoxAsMade(static_cast<CXTPControlComboBox*>(pLoadedCombo));
    pLoadedCombo->InternalRelease();
}

// Before schema 6 an edit had no label switch, width, read-only flag or hint.
TEST(BoxExchange, AnEditStoredAtSchemaFiveLoadsTheDefaults)
{
    CXTPControlEdit* pEdit = MakeEdit();
    // At schema 5 only the id travels, so every other key comes back as the default of a new edit.
    CXTPControlEdit* pLoaded = ArchiveRoundTrip(pEdit, 5);
    EXPECT_EQ(ID_STATE_FIRST, pLoaded->GetID());
    EXPECT_TRUE(pLoaded->GetShowLabel());
    EXPECT_EQ(100, pLoaded->GetWidth());
    EXPECT_FALSE(pLoaded->GetReadOnly());
    EXPECT_TRUE(pLoaded->GetEditHint().IsEmpty());
    pLoaded->InternalRelease();
    pEdit->InternalRelease();
}

TEST(BoxExchange, TheListKeepsItsItemsInOrder)
{
    auto* pList = new CXTPControlComboBoxList;
    // The items live in the list box window, so it must exist before LB_ADDSTRING can add to it.
    ASSERT_TRUE(pList->CreateListBox());
    // Zulu before Alpha checks that the items come back in the order they were added rather than
    // sorted, and the empty item checks that an empty entry is kept.
    for (const wchar_t* item : {L"Zulu", L"Alpha", L"", L"Mike"})
        pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

    testsupport::RegistryScratch scratch(L"Software\\OrbalinTests\\ControlExchange");
    {
        CXTPPropExchangeRegistry px(FALSE, scratch.Key(), L"List");
        pList->DoPropExchange(&px);
    }
    // The same list is stored both ways: to the registry above and through an archive here.
    CXTPControlComboBoxList* pArchived = ArchiveRoundTrip(pList, XTP_SCHEMA_CURRENT);
    auto* pLoaded = new CXTPControlComboBoxList;
    {
        CXTPPropExchangeRegistry px(TRUE, scratch.Key(), L"List");
        pLoaded->DoPropExchange(&px);
    }
    // Both copies must match the original item for item.
    for (CXTPControlComboBoxList* pBack : {pArchived, pLoaded}) {
        ASSERT_EQ(4, pBack->GetCount());
        std::vector<CString> items;
        for (int i = 0; i < 4; ++i) {
            // Sixteen characters hold the longest item, Alpha, together with its terminator.
            wchar_t text[16] = {};
            pBack->SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        EXPECT_EQ((std::vector<CString>{L"Zulu", L"Alpha", L"", L"Mike"}), items);
        pBack->InternalRelease();
    }
    // The original is released last, after both copies have been checked and released in the loop.
    pList->InternalRelease();
}
