/*
 * Checks SaveDriver, which takes each chosen database, or the one database in single mode, through
 * scan, save-options dialog, save and PST close by way of ISaveSteps, reporting caption, percents
 * and each row's status and location to ISaveProgress. Steps fakes those steps by the name of the
 * current database, read from the settings the driver updates, and counts dialogs, opens and
 * closes; Progress records what arrives. The last two tests check the captions and messages
 * C3PavoSaveNsfToPst builds from an outcome, an abort flag, a cause and a notice.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "C3PavoSaveNsfToPst.h"
#include "SaveDriver.h"

namespace {

// Records what the driver reports.
struct Progress : ISaveProgress {
    // One entry per SetProgress call, in order; status and location keep only the last text per
    // row.
    std::vector<int> percents;
    std::map<int, std::wstring> status;
    std::map<int, std::wstring> location;
    std::vector<std::wstring> captions;
    void SetCaption(const CString& text) override { captions.emplace_back(text.GetString()); }
    void SetProgress(int percent) override { percents.push_back(percent); }
    void SetRowStatus(int row, const CString& text) override { status[row] = text.GetString(); }
    void SetRowLocation(int row, const CString& path) override { location[row] = path.GetString(); }
};

// Databases named "scanfail" fail their scan, "savefail" their save, "nosession" find
// no Outlook profile, "partial" save only some of their entries, "cancel" cancels the
// dialog; "stop" confirms Stop during its save, "stopscan" during its scan. The PST open
// while "closefail" is the current database fails its end (a last flush that fails).
struct Steps : ISaveSteps {
    // Shared with the driver: Current reads m_strDatabasePath, so the fake follows whichever
    // database the driver has made current.
    SettingsRecord& settings;
    // Indexed by the number of dialogs already shown, so entry n answers dialog n; a missing entry
    // means no single file.
    std::vector<std::wstring> singleFileAnswer;   // per dialog shown: "1" sets the single-file flag
    int dialogs = 0;
    int opens = 0;
    // 1 while a PST writer is open, else 0; ClosePst resets it, and a save with no open writer
    // fails.
    int openWriters = 0;
    int closes = 0;
    bool cancelled = false;
    SaveResult openResult = SaveResult::Saved;   // anything else: opening the target fails so

    explicit Steps(SettingsRecord& s) : settings(s) {}
    std::wstring Current() const { return settings.m_strDatabasePath.GetString(); }

    // A folder is always added; stopscan sets the cancel flag yet still reports a good scan, so
    // only the driver's own check of IsCancelled stops it.
    bool ScanCurrentDatabase(CStringArray& folders) override
    {
        folders.Add(L"($Calendar)\\");
        if (Current() == L"stopscan")
            cancelled = true;
        return Current() != L"scanfail";
    }
    bool AskSaveOptions() override
    {
        // Read before dialogs is incremented, so the first dialog uses singleFileAnswer[0]; a
        // cancelled dialog still counts as shown.
        const bool single = dialogs < static_cast<int>(singleFileAnswer.size()) && singleFileAnswer[dialogs] == L"1";
        ++dialogs;
        if (Current() == L"cancel")
            return false;
        settings.m_target.nKind = SaveTarget::Pst;
        // The target is named after the current database, e.g. "first" gives first.pst, so a row
        // reporting another database's file shows a kept target.
        settings.m_target.strPstPath = (Current() + L".pst").c_str();
        settings.m_bSingleFile = single ? 1 : 0;
        return true;
    }
    SaveResult SaveByTarget(bool open, CString& out) override
    {
        // Only an opening call is counted and can fail, by openResult first and then by nosession;
        // a call with open false relies on an earlier open having set openWriters.
        if (open) {
            ++opens;
            if (openResult != SaveResult::Saved)
                return openResult;
            if (Current() == L"nosession")
                return SaveResult::NoSession;
            openWriters = 1;
        }
        if (Current() == L"stop")
            cancelled = true;
        // The path is filled before the failure checks, so a failed save still hands one back.
        out = settings.m_target.strPstPath;
        if (Current() == L"savefail" || openWriters != 1)
            return SaveResult::Failed;
        return Current() == L"partial" ? SaveResult::NotAllSaved : SaveResult::Saved;
    }
    bool ClosePst() override
    {
        ++closes;
        const bool open = openWriters == 1;
        openWriters = 0;
        // Fails only when a writer was open and the current database is closefail; closing with
        // nothing open succeeds.
        return !open || Current() != L"closefail";
    }
    bool IsCancelled() const override { return cancelled; }
};

// Empty servers make every chosen database a local file.
void Choose(SettingsRecord& settings, std::initializer_list<const wchar_t*> names)
{
    CStringArray paths, servers;
    for (const wchar_t* n : names) {
        paths.Add(n);
        servers.Add(L"");
    }
    settings.SetChosenDatabases(paths, servers);
    settings.m_nMode = SettingsRecord::ModeMultiple;
}

TEST(SaveDriver, ProgressIsTheShareOfDatabasesReached)
{
    struct { int count; std::vector<int> percents; } cases[] = {
        {4, {25, 50, 75, 100}}, {3, {33, 66, 100}}, {1, {100}}, {0, {}}};
    for (const auto& c : cases) {
        SettingsRecord settings;
        std::vector<const wchar_t*> names(c.count, L"db");
        CStringArray paths, servers;
        for (auto* n : names) { paths.Add(n); servers.Add(L""); }
        settings.SetChosenDatabases(paths, servers);
        settings.m_nMode = SettingsRecord::ModeMultiple;
        Steps steps(settings);
        Progress progress;
        EXPECT_EQ(SaveDriver(settings, steps, progress).Run(), SaveDriver::Saved);
        EXPECT_EQ(progress.percents, c.percents) << c.count;
    }
}

TEST(SaveDriver, EachRowSaysWhatHappenedToItsDatabase)
{
    SettingsRecord settings;
    // cancel's dialog counts although it is declined, so six dialogs are shown, one for each
    // database but scanfail; the failed rows make the run Incomplete.
    Choose(settings, {L"one", L"scanfail", L"cancel", L"savefail", L"two", L"partial", L"nosession"});
    Steps steps(settings);
    Progress progress;
    EXPECT_EQ(SaveDriver(settings, steps, progress).Run(), SaveDriver::Incomplete);
    EXPECT_EQ(progress.status, (std::map<int, std::wstring>{{0, L"Save Done..."},
                                                            {1, L"Unable to read this file..."},
                                                            {2, L"cancelled by user..."},
                                                            {3, L"Saving failed..."},
                                                            {4, L"Save Done..."},
                                                            {5, L"Some items could not be saved..."},
                                                            {6, L"Outlook is not installed or no profile exist..."}}));
    EXPECT_EQ(progress.location[0], L"one.pst");
    EXPECT_EQ(progress.location[4], L"two.pst");
    // A failed save reports no location, though the fake handed one back.
    EXPECT_EQ(progress.location.count(3), 0u);
    // What was saved of a database is where the row says.
    EXPECT_EQ(progress.location[5], L"partial.pst");
    // One dialog per database that was read; every opened writer was closed.
    EXPECT_EQ(steps.dialogs, 6);
    EXPECT_EQ(steps.openWriters, 0);
}

TEST(SaveDriver, SingleTargetAsksOnceAndKeepsTheWriterOpen)
{
    SettingsRecord settings;
    Choose(settings, {L"first", L"second", L"third"});
    Steps steps(settings);
    // The first dialog sets the single-file flag, so no later dialog is shown and the writer
    // opened for "first" serves all three.
    steps.singleFileAnswer = {L"1"};
    Progress progress;
    EXPECT_EQ(SaveDriver(settings, steps, progress).Run(), SaveDriver::Saved);
    EXPECT_EQ(steps.dialogs, 1);
    EXPECT_EQ(steps.opens, 1);
    EXPECT_EQ(steps.closes, 1);   // at the end only
    // The third row names first.pst, the target chosen in the only dialog.
    EXPECT_EQ(progress.location[2], L"first.pst");
}

TEST(SaveDriver, StopEndsTheLoopBetweenDatabases)
{
    SettingsRecord settings;
    Choose(settings, {L"one", L"stop", L"three", L"four"});
    Steps steps(settings);
    Progress progress;
    // stop's own save returns Saved, but the cancel flag set during it marks the row cancelled;
    // the later rows are marked without a scan or dialog.
    SaveDriver(settings, steps, progress).Run();
    EXPECT_EQ(progress.status, (std::map<int, std::wstring>{{0, L"Save Done..."},
                                                            {1, L"cancelled by user..."},
                                                            {2, L"cancelled by user..."},
                                                            {3, L"cancelled by user..."}}));
    EXPECT_EQ(steps.dialogs, 2);   // not shown again after Stop
    // Progress stops after the stopping database: 2 of 4 reached.
    EXPECT_EQ(progress.percents, (std::vector<int>{25, 50}));
    // The writer opened for stop is closed even though the run was stopped.
    EXPECT_EQ(steps.openWriters, 0);
}

TEST(SaveDriver, StopDuringAScanShowsNoSaveOptions)
{
    SettingsRecord settings;
    Choose(settings, {L"one", L"stopscan", L"three"});
    Steps steps(settings);
    Progress progress;
    SaveDriver(settings, steps, progress).Run();
    // Only "one" reached its dialog; stopscan's cancel is seen before its options are asked.
    EXPECT_EQ(steps.dialogs, 1);
    EXPECT_EQ(progress.status, (std::map<int, std::wstring>{{0, L"Save Done..."},
                                                            {1, L"cancelled by user..."},
                                                            {2, L"cancelled by user..."}}));
}

// A PST whose end fails may lack the entries saved last: the database that saved them
// last is not saved whole, in each mode.
TEST(SaveDriver, APstWhoseEndFailsIsNotSavedWhole)
{
    {
        SettingsRecord settings;
        Choose(settings, {L"one", L"closefail", L"two"});
        Steps steps(settings);
        Progress progress;
        // Each database closes its own PST before the next opens, so the failed close falls on
        // closefail's row only and "two" saves whole.
        EXPECT_EQ(SaveDriver(settings, steps, progress).Run(), SaveDriver::Incomplete);
        EXPECT_EQ(progress.status, (std::map<int, std::wstring>{{0, L"Save Done..."},
                                                                {1, L"Some items could not be saved..."},
                                                                {2, L"Save Done..."}}));
    }
    {
        // One PST for all: closed after the last database, whose row says so.
        SettingsRecord settings;
        Choose(settings, {L"first", L"closefail"});
        Steps steps(settings);
        steps.singleFileAnswer = {L"1"};
        Progress progress;
        // With one PST the only close comes after the last database, while closefail is current,
        // so its row carries the fault.
        EXPECT_EQ(SaveDriver(settings, steps, progress).Run(), SaveDriver::Incomplete);
        EXPECT_EQ(progress.status, (std::map<int, std::wstring>{{0, L"Save Done..."},
                                                                {1, L"Some items could not be saved..."}}));
        EXPECT_EQ(steps.closes, 1);
    }
}

// Only a missing Outlook session is reported as such; every other failure as what it is.
TEST(SaveDriver, SingleDatabaseModeReportsWhatFailedAndClosesTheWriter)
{
    const struct {
        const wchar_t* database;
        SaveResult openResult;
        SaveDriver::Outcome outcome;
    } cases[] = {
        {L"db", SaveResult::NoSession, SaveDriver::OpenFailed},
        {L"db", SaveResult::Failed, SaveDriver::Failed},
        {L"savefail", SaveResult::Saved, SaveDriver::Failed},
        {L"partial", SaveResult::Saved, SaveDriver::NotAllSaved},
        {L"closefail", SaveResult::Saved, SaveDriver::NotAllSaved},
        {L"db", SaveResult::Saved, SaveDriver::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        SettingsRecord settings;
        settings.m_nMode = SettingsRecord::ModeSingle;
        settings.m_strDatabasePath = c.database;
        Steps steps(settings);
        // openResult makes the open fail before any save; the last four cases open normally and go
        // by database name.
        steps.openResult = c.openResult;
        Progress progress;
        EXPECT_EQ(SaveDriver(settings, steps, progress).Run(), c.outcome);
        // Single mode shows no options dialog and sets only this caption.
        EXPECT_EQ(progress.captions, (std::vector<std::wstring>{L"Saving File..."}));
        // The writer is closed once in every case, even when opening it failed.
        EXPECT_EQ(steps.closes, 1);
        EXPECT_EQ(steps.dialogs, 0);
    }
}

TEST(SaveOutcome, CaptionsAndMessages)
{
    using C = C3PavoSaveNsfToPst;
    // The first argument marks an abort, and it decides the caption whatever the outcome.
    EXPECT_EQ(C::OutcomeCaption(false, SaveDriver::Saved).Find(L"Saving Complete , Click Next"), 0);
    EXPECT_TRUE(C::OutcomeMessage(false, SaveDriver::Saved).IsEmpty());
    EXPECT_EQ(C::OutcomeCaption(true, SaveDriver::Saved).Find(L"Process aborted by user , Click Next"), 0);
    EXPECT_EQ(C::OutcomeMessage(true, SaveDriver::Incomplete).Find(L"Process aborted by user , \r\nClick Next"), 0);
    EXPECT_STREQ(C::OutcomeCaption(false, SaveDriver::OpenFailed).GetString(), L"Outlook is not installed or no profile exist");
    EXPECT_EQ(C::OutcomeMessage(false, SaveDriver::OpenFailed).Find(L"Outlook is not installed or no profile exist , \r\n"), 0);
    EXPECT_EQ(C::OutcomeCaption(false, SaveDriver::Incomplete).Find(L"Some files could not be saved"), 0);
    EXPECT_FALSE(C::OutcomeMessage(false, SaveDriver::Incomplete).IsEmpty());
    // A failed file or a lost item is not blamed on Outlook.
    for (SaveDriver::Outcome outcome : {SaveDriver::Failed, SaveDriver::NotAllSaved}) {
        EXPECT_EQ(C::OutcomeCaption(false, outcome).Find(L"Outlook"), -1);
        EXPECT_EQ(C::OutcomeMessage(false, outcome).Find(L"Outlook"), -1);
        EXPECT_NE(C::OutcomeMessage(false, outcome).Find(L"\r\nClick Next"), -1);
    }
    EXPECT_EQ(C::OutcomeCaption(false, SaveDriver::Failed).Find(L"The file could not be opened for saving , Click Next"), 0);
    EXPECT_EQ(C::OutcomeCaption(false, SaveDriver::NotAllSaved).Find(L"Some items could not be saved , Click Next"), 0);
}

// A save that kept every entry, some with "?" for characters the target's code page
// lacks, says so under the heading of a complete save; beside a failure, after its cause.
TEST(SaveOutcome, NoticesOfACompleteSaveKeepItsHeading)
{
    using C = C3PavoSaveNsfToPst;
    const CString notice = L"2 entries hold characters the ANSI PST cannot keep: they were saved with \"?\" in their place.";
    // For a complete save the notice sits between its heading and Click Next, with no "could not"
    // anywhere.
    const CString complete = C::OutcomeMessage(false, SaveDriver::Saved, CString(), notice);
    EXPECT_EQ(complete.Find(L"Saving Complete , \r\n" + notice + L"\r\nClick Next"), 0) << CStringA(complete).GetString();
    EXPECT_EQ(complete.Find(L"could not"), -1);
    // Beside a failure the order is heading, cause, notice, Click Next.
    const CString partial = C::OutcomeMessage(false, SaveDriver::NotAllSaved, L"The disk is full.", notice);
    EXPECT_EQ(partial.Find(L"Some items could not be saved , \r\nThe disk is full.\r\n" + notice + L"\r\nClick Next"), 0)
        << CStringA(partial).GetString();
    // Stopped, the save says only that.
    EXPECT_EQ(C::OutcomeMessage(true, SaveDriver::Saved, CString(), notice).Find(notice), -1);
}

}  // namespace
