/*
 * Runs one save pass through ISaveSteps and reports each step to ISaveProgress. Run picks single
 * or multiple mode from the settings and afterwards closes the PST writer on every path,
 * downgrading a Saved outcome when that close fails. In multiple mode each database row in turn is
 * scanned, has its folder list copied into the settings, and is saved either into a new target
 * chosen in Save Options or into the PST kept open from an earlier row. m_openPstRow follows that
 * last row so a failed final close can mark it. Cancellation is checked before each database,
 * after its scan and after its save.
 */
#include "SaveDriver.h"

namespace {
const wchar_t kMultipleCaption[] = L"Saving Mode : Multiple Files";
}

SaveDriver::Outcome SaveDriver::Run()
{
    // Reset here, so a failed close never marks a row from an earlier run.
    m_openPstRow = -1;
    const bool multiple = m_settings.m_nMode == SettingsRecord::ModeMultiple;
    Outcome outcome = multiple ? RunMultiple() : RunSingle();
    // The writer belongs to the thread that opened it: closed here on every path. Closing
    // puts the PST's last saves on the disk; when that fails, they may be missing.
    if (!m_steps.ClosePst()) {
        // Only multiple mode sets the row, so in single mode just the outcome changes.
        if (m_openPstRow >= 0)
            m_progress.SetRowStatus(m_openPstRow, kNotAllSaved);
        // Only a full success is downgraded; an outcome that already reports a problem is kept.
        if (outcome == Saved)
            outcome = multiple ? Incomplete : NotAllSaved;
    }
    return outcome;
}

SaveDriver::Outcome SaveDriver::RunSingle()
{
    m_progress.SetCaption(L"Saving File...");
    CString outPath;
    // Single mode always opens a new target and reports its path nowhere.
    switch (m_steps.SaveByTarget(true, outPath)) {
    case SaveResult::Saved:
        return Saved;
    case SaveResult::NotAllSaved:
        return NotAllSaved;
    case SaveResult::NoSession:
        return OpenFailed;
    default:
        return Failed;
    }
}

SaveDriver::Outcome SaveDriver::RunMultiple()
{
    // Cleared so the first database always goes through Save Options, which may set it again.
    m_settings.m_bSingleFile = 0;
    m_progress.SetCaption(kMultipleCaption);
    const int count = static_cast<int>(m_settings.m_databases.GetSize());
    bool bAllSaved = true;
    for (int i = 0; i < count; ++i) {
        // With count 5 and a stop seen at i = 2, rows 2 to 4 are marked cancelled.
        if (m_steps.IsCancelled()) {
            for (int rest = i; rest < count; ++rest)
                m_progress.SetRowStatus(rest, kCancelled);
            // A stop with no failure before it still counts as Saved.
            return bAllSaved ? Saved : Incomplete;
        }
        // The bar is set before the work: with 4 databases, database 0 shows 25.
        m_progress.SetProgress(DatabasePercent(i, count));
        m_progress.SetCaption(kMultipleCaption);
        m_progress.SetRowStatus(i, kProcessing);
        m_settings.m_strDatabasePath = m_settings.m_databases[i];
        // Databases beyond the server list get an empty server.
        m_settings.m_strServer = i < m_settings.m_servers.GetSize() ? m_settings.m_servers[i] : CString();
        m_progress.SetCaption(m_settings.m_strDatabasePath);

        CStringArray folders;
        const bool bScanned = m_steps.ScanCurrentDatabase(folders);
        // The folder list is replaced even when the scan failed.
        m_settings.m_folders.RemoveAll();
        for (INT_PTR f = 0; f < folders.GetSize(); ++f)
            m_settings.m_folders.Add(folders[f]);
        // A stop during the scan: no Save Options for this database.
        if (m_steps.IsCancelled()) {
            m_progress.SetRowStatus(i, kCancelled);
            continue;   // the next round marks the rest
        }
        if (!bScanned) {
            m_progress.SetRowStatus(i, kScanFailed);
            bAllSaved = false;
            continue;
        }

        CString outPath;
        SaveResult result = SaveResult::Failed;
        // A single-file choice made for an earlier database appends to the PST still open, without
        // asking again.
        if (m_settings.m_bSingleFile) {
            result = m_steps.SaveByTarget(false, outPath);
        } else {
            if (!m_steps.AskSaveOptions()) {
                m_progress.SetRowStatus(i, kCancelled);
                continue;
            }
            result = m_steps.SaveByTarget(true, outPath);
            // The flag is read again after Save Options: when still off, this database's PST is
            // closed now; when just turned on, the PST stays open for the next databases and Run
            // closes it.
            if (!m_settings.m_bSingleFile && !m_steps.ClosePst() && result == SaveResult::Saved)
                result = SaveResult::NotAllSaved;
        }
        if (m_steps.IsCancelled()) {
            m_progress.SetRowStatus(i, kCancelled);
            m_progress.SetRowLocation(i, outPath);
            continue;   // the next round marks the rest
        }
        if (result == SaveResult::Failed || result == SaveResult::NoSession) {
            m_progress.SetRowStatus(i, result == SaveResult::NoSession ? kNoSession : kSaveFailed);
            bAllSaved = false;
            continue;
        }
        if (result == SaveResult::NotAllSaved)
            bAllSaved = false;
        // Only Saved and NotAllSaved reach here.
        m_progress.SetRowStatus(i, result == SaveResult::Saved ? kDone : kNotAllSaved);
        m_progress.SetRowLocation(i, outPath);
        // Saved into the PST that stays open for the next databases: the last saves are its.
        if (m_settings.m_bSingleFile)
            m_openPstRow = i;
    }
    return bAllSaved ? Saved : Incomplete;
}
