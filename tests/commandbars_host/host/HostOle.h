#pragma once
// The OLE form of the host: the frame's view shows a document with one
// embedded object, of the class the host serves itself (RecordingOleServer),
// whose verbs the Edit menu lists while the object is selected. A click on the
// object selects it, a click beside it clears the selection (each logged as a
// press on the frame); every verb the object is asked to do is logged.
#include "RecordingOleServer.h"

#include <nlohmann/json.hpp>

#include <memory>

class CFrameWnd;
class COleClientItem;
class HostOleView;

class HostOle {
public:
    HostOle() = default;
    ~HostOle();
    HostOle(const HostOle&) = delete;
    HostOle& operator=(const HostOle&) = delete;

    // The document, its object and the frame's view of it.
    bool Create(CFrameWnd* pFrame);
    // The object's rectangle in screen coordinates, whether it is selected, its state.
    nlohmann::json Json() const;

private:
    std::unique_ptr<RecordingOleServer> m_server;
    HostOleView* m_pView = nullptr;
    COleClientItem* m_pItem = nullptr;
};
