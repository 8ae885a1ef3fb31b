/*
 * Sets up the OLE form: Create starts OLE, registers the host's recording server with a callback
 * that logs each verb, and builds a COleDocument holding one new embedded item of that server's
 * class, shown by a HostOleView made the frame's active view. The view draws the item at a fixed
 * rectangle and keeps one selected flag set by mouse presses; MFC learns of the selection through
 * IsSelected. Json reads back the item's screen rectangle, the flag and the item's OLE state, and
 * needs a Create that succeeded.
 */
#include "HostOle.h"

#include "Framework.h"
#include "HostJson.h"
#include "HostLog.h"

namespace {

// Where the object shows in the view.
const CRect kItemRect(24, 24, 184, 104);

} // namespace

// The view of the document: the object as a framed box with its kind, drawn
// thicker while selected.
class HostOleView : public CView {
public:
    // The item belongs to the document, not to the view.
    explicit HostOleView(COleClientItem* pItem) : m_pItem(pItem) {}

    // Only the view's one item can be selected, and only after a press inside it.
    BOOL IsSelected(const CObject* pDocItem) const override { return m_bSelected && pDocItem == m_pItem; }
    bool IsItemSelected() const { return m_bSelected; }

    void OnDraw(CDC* pDC) override
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_WINDOW));
        CRect rc = kItemRect;
        pDC->FillSolidRect(&rc, RGB(255, 255, 224));
        // Draws one frame line, or three nested ones when selected, shrinking rc by a pixel after
        // each; the kind is centred in what is left, e.g. (27, 27, 181, 101) when selected and
        // (25, 25, 183, 103) when not.
        for (int i = m_bSelected ? 3 : 1; i > 0; --i, rc.DeflateRect(1, 1))
            pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
        pDC->SetBkMode(TRANSPARENT);
        CString strType = m_pItem->GetUserType(USERCLASSTYPE_FULL);
        pDC->DrawText(strType, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            // Logged as a press on the frame would be.
            HostLog::Instance().Write({{"event", "WM_LBUTTONDOWN"}, {"double", message == WM_LBUTTONDBLCLK},
                                       {"window", "view"}});
            // Client coordinates arrive as signed 16-bit halves, so a press left of or above the
            // view stays negative.
            const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            // Each left press sets the flag afresh: inside the item selects it, anywhere else
            // clears it.
            m_bSelected = kItemRect.PtInRect(pt) != FALSE;
            Invalidate();
        }
        // The press still goes on to CView for its own handling.
        return CView::OnWndMsg(message, wParam, lParam, pResult);
    }

private:
    COleClientItem* m_pItem;
    bool m_bSelected = false;
};

HostOle::~HostOle() = default;

bool HostOle::Create(CFrameWnd* pFrame)
{
    // OLE must be initialised before the server is registered or any item is made.
    if (!AfxOleInit())
        return false;
    // The callback receives the number of each verb the object is asked to do.
    m_server = std::make_unique<RecordingOleServer>(RecordingOleServer::DefaultVerbs(), [](LONG nVerb) {
        HostLog::Instance().Write({{"event", "verb"}, {"verb", nVerb}});
    });
    if (!m_server->IsRegistered())
        return false;
    // The document goes with its last view, and its object with it.
    auto* pDocument = new COleDocument;
    m_pItem = new COleClientItem(pDocument);
    // The item is created from the host's own server class.
    if (!m_pItem->CreateNewItem(RecordingOleServer::kClsid)) {
        delete pDocument;
        return false;
    }
    CCreateContext context;
    // The context ties the new view to the document, which MFC adds it to as the view is created.
    context.m_pCurrentDoc = pDocument;
    m_pView = new HostOleView(m_pItem);
    if (!m_pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 100, 100), pFrame, AFX_IDW_PANE_FIRST,
                         &context)) {
        delete pDocument;
        return false;
    }
    // As the active view it is where the frame routes commands, the Edit menu's verbs among them.
    pFrame->SetActiveView(m_pView);
    return true;
}

nlohmann::json HostOle::Json() const
{
    CRect rc = kItemRect;
    // kItemRect is in the view's client coordinates, mapped here to screen ones for the driver.
    m_pView->ClientToScreen(&rc);
    return {{"item", hostjson::RectJson(rc)},
            {"selected", m_pView->IsItemSelected()},
            {"state", m_pItem->GetItemState()}};
}
