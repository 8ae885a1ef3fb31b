#pragma once
// An OLE object class served from inside the test program, registered for the
// process while the server lives (its thread must have OLE initialised). Its
// objects embed into a container's storage, name their kind "Recorder" and
// offer the given verbs on the container's menu; every verb they are asked to
// do is handed to the recorder. Verb 1 (Open) tells the site that the
// object's window shows.
#include <windows.h>

#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

class RecordingOleServer {
public:
    struct Verb {
        LONG number;
        std::wstring name;
    };
    // The class a server registers unless it is given another.
    static const CLSID kClsid;
    // Edit (0), Open (1), Play (2); besides them one of the system's verbs
    // (Show, -1), which no menu lists, and a verb numbered past the sixteen a
    // container has commands for.
    static std::vector<Verb> DefaultVerbs();

    RecordingOleServer(std::vector<Verb> verbs, std::function<void(LONG)> recorder, const CLSID& clsid = kClsid);
    ~RecordingOleServer();
    RecordingOleServer(const RecordingOleServer&) = delete;
    RecordingOleServer& operator=(const RecordingOleServer&) = delete;

    bool IsRegistered() const { return m_cookie != 0; }

private:
    class Factory;
    Factory* m_factory;
    DWORD m_cookie = 0;
};
