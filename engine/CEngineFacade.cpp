/*
 * Passes the frame's engine calls to one CNotesReader, an export controller and at most one PST
 * writer. ExportOneFolder points the controller at the reader and at the current writer each time,
 * so it uses whichever PST OpenPst opened last, or none. ClosePst copies the writer's failure text
 * before destroying it.
 */
#include "CEngineFacade.h"

#include "IWaitDialog.h"

CEngineFacade::CEngineFacade(CNotesReader& reader, IPstTemplateWriter* templateWriter)
    : m_reader(reader), m_templateWriter(templateWriter) {}

CEngineFacade::~CEngineFacade() = default;

int CEngineFacade::ScanCurrentDatabase(const CString& path, const CString& server, CStringArray& folders, int quiet,
                                       IWaitDialog* waitDialog) {
    // Otherwise the reader's wait dialog pointer is left as it was.
    if (quiet == 0 && waitDialog && waitDialog->GetDialogWindow()) m_reader.m_pWaitDialog = waitDialog;
    return m_reader.ScanDatabase(path, server, folders, quiet);
}

int CEngineFacade::ExportOneFolder(const CString& folderPath, int mode, CSpreadSheet* sheet) {
    m_controller.m_pReader = &m_reader;
    m_controller.m_pWriter = m_writer.get();
    return m_controller.ExportOneFolder(folderPath, mode, sheet);
}

bool CEngineFacade::OpenPst(const CString& path, bool keepExisting) {
    ClosePst();
    m_writer = std::make_unique<CPstWriter>();
    m_writer->m_mainFrame = m_templateWriter;
    // A writer that failed to open stays current until the next OpenPst or ClosePst.
    return m_writer->Open(path, keepExisting) == 1;
}

bool CEngineFacade::ClosePst(CString* failure) {
    // Having no writer counts as a successful close.
    if (!m_writer) return true;
    const bool closed = m_writer->Close();
    if (!closed && failure) *failure = m_writer->m_closeFailure;
    m_writer.reset();
    return closed;
}

int CEngineFacade::ListServers(CStringArray& servers) {
    // The cancel flag is cleared first, so an earlier stop does not cut the listing short.
    m_reader.m_nCancel = 0;
    return m_reader.GetServerList(servers);
}

int CEngineFacade::ListServerDatabases(const CString& server, CStringArray& paths, CStringArray& names) {
    m_reader.m_nCancel = 0;
    return m_reader.GetServerDatabases(server, paths, names);
}
