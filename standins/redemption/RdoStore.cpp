/*
 * Holds one opened PST file behind a StoreState shared by Store, Folder, Folders and Items; each
 * object keeps a StoreRef, so the file stays open until the last one lets go and the destructor
 * closes it. Writes go through change(), which sets a flag, and commit writes only while it is
 * set, so a store that was only read is never committed. After close the store pointer is null and
 * every access through store() throws.
 */
#include "RdoStore.h"

#include "RdoAppointment.h"
#include "fileio/WriteSeam.h"

namespace rdo {

bool RefusedForTest(const wchar_t* variable, const std::wstring& name)
{
    wchar_t buffer[256];
    // A variable too long for the buffer returns its needed size, at least 256, and an unset one
    // returns 0, so both count as not refused; the match is exact and case-sensitive.
    const DWORD n = GetEnvironmentVariableW(variable, buffer, 256);
    return n > 0 && n < 256 && name == std::wstring(buffer, n);
}

namespace {

// For tests: while ORBALIN_REDEMPTION_FAIL_CLOSE_FLUSH is set, the flushes that end a PST
// file fail, as a lost network share or a removed disk makes them fail.
class CloseFlushFailureForTest {
public:
    CloseFlushFailureForTest()
        : on_(GetEnvironmentVariableW(L"ORBALIN_REDEMPTION_FAIL_CLOSE_FLUSH", nullptr, 0) > 0)
    {
        if (on_)
            fileio::WriteSeam::FailFlushesAfter(0);
    }
    // Clearing in the destructor limits the failing flushes to this guard's scope; copying is
    // deleted so Clear runs once per arming.
    ~CloseFlushFailureForTest()
    {
        if (on_)
            fileio::WriteSeam::Clear();
    }
    CloseFlushFailureForTest(const CloseFlushFailureForTest&) = delete;
    CloseFlushFailureForTest& operator=(const CloseFlushFailureForTest&) = delete;

private:
    bool on_;
};

}

StoreState::StoreState(std::unique_ptr<pst::PstStore> store, std::wstring path)
    : store_(std::move(store)), path_(std::move(path))
{
}

// Exceptions are swallowed because a destructor that throws during unwinding would end the
// process.
StoreState::~StoreState()
{
    // Items that were saved stay saved even when the caller never saved the store.
    try {
        close();
    } catch (...) {
    }
}

pst::PstStore& StoreState::store()
{
    if (!store_)
        throw AutomationError("The store has been closed");
    return *store_;
}

pst::PstStore& StoreState::change()
{
    // store() runs first so a closed store throws before the flag is set.
    pst::PstStore& s = store();
    changed_ = true;
    return s;
}

void StoreState::commit()
{
    pst::PstStore& s = store();
    // The flag is cleared only after s.commit returns, so a commit that throws leaves it set and
    // the next commit tries again.
    if (changed_) {
        s.commit();
        changed_ = false;
    }
}

void StoreState::close()
{
    if (store_) {
        // The commit runs before the guard exists, so only the store's own close meets the failing
        // flushes; if that close throws, store_ is kept and the destructor tries the close again.
        commit();
        const CloseFlushFailureForTest failing;
        store_->close();
        store_.reset();
    }
}

void Store::call(DISPID id, const Arguments& args, VARIANT& result)
{
    switch (id) {
    case 0x68:
        args.expect(DISPATCH_PROPERTYGET, 0);
        // The folders a user sees in Outlook live under the IPM subtree.
        putObject(result, new Folder(state_, state_->store().ipmSubtree()));
        return;
    case 0xA:
        args.expect(DISPATCH_PROPERTYPUT, 1);
        state_->change().setDisplayName(toUtf8(args.text(0)));
        return;
    case 6:
        args.expect(DISPATCH_METHOD, 0);
        state_->commit();
        return;
    default:
        unknownMember();
    }
}

void Folder::call(DISPID id, const Arguments& args, VARIANT& result)
{
    switch (id) {
    case 0:
        args.expect(DISPATCH_PROPERTYGET, 0);
        putText(result, fromUtf8(state_->store().folder(nid_).name));
        return;
    case 0x11:
        args.expect(DISPATCH_PROPERTYGET, 0);
        putObject(result, new Items(state_, nid_));
        return;
    case 0x12:
        args.expect(DISPATCH_PROPERTYGET, 0);
        putObject(result, new Folders(state_, nid_));
        return;
    case 6:
        // A folder save commits the store: what was saved before it stays in the file
        // even when the process is killed or the power fails a moment later.
        args.expect(DISPATCH_METHOD, 0);
        state_->commit();
        return;
    default:
        unknownMember();
    }
}

void Folders::answerChild(VARIANT& result)
{
    // Past the last child the answer is a null dispatch rather than an empty variant, so callers
    // test the result for no object.
    if (next_ < children_.size())
        putObject(result, new Folder(state_, children_[next_++]));
    else {
        V_VT(&result) = VT_DISPATCH;   // no object: the collection is exhausted
        V_DISPATCH(&result) = nullptr;
    }
}

void Folders::call(DISPID id, const Arguments& args, VARIANT& result)
{
    switch (id) {
    case 4: {
        args.expect(DISPATCH_METHOD, 2);
        const std::wstring name = args.text(0);
        if (V_VT(&args.at(1)) != VT_BSTR)
            throw DispatchFailure{DISP_E_TYPEMISMATCH, 1};
        const std::wstring containerClass = args.text(1);
        if (name.empty())
            throw AutomationError("A folder needs a name");
        // Both refusals come before change(), so a refused Add leaves the store unmarked.
        if (RefusedForTest(L"ORBALIN_REDEMPTION_REFUSE_FOLDER", name))
            throw AutomationError("The store cannot take the folder " + toUtf8(name));
        pst::PstStore& store = state_->store();
        for (uint32_t sibling : store.subfolders(parent_)) {
            const std::wstring taken = fromUtf8(store.folder(sibling).name);
            // TRUE makes the ordinal comparison ignore case, so "Inbox" clashes with "INBOX".
            if (CompareStringOrdinal(taken.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL)
                throw AutomationError("A folder with this name already exists");
        }
        putObject(result, new Folder(state_, state_->change().createFolder(parent_, toUtf8(name), toUtf8(containerClass))));
        return;
    }
    case 5:
        args.expect(DISPATCH_METHOD, 0);
        // GetFirst takes a snapshot of the child ids; GetNext walks it, so folders added later are
        // not seen, and GetNext before any GetFirst answers no object.
        children_ = state_->store().subfolders(parent_);
        next_ = 0;
        answerChild(result);
        return;
    case 7:
        args.expect(DISPATCH_METHOD, 0);
        answerChild(result);
        return;
    default:
        unknownMember();
    }
}

void Items::call(DISPID id, const Arguments& args, VARIANT& result)
{
    if (id != 4)
        unknownMember();
    args.expect(DISPATCH_METHOD, 1);
    const std::wstring messageClass = args.text(0);
    // The new message exists only in memory; store() rather than change() is used, so nothing is
    // marked until the item's Save.
    putObject(result, new Appointment(state_, folder_, state_->store().newMessage(toUtf8(messageClass))));
}

}
