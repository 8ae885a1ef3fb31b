#pragma once
// OLE start-up for the calling thread, and the verb menu of an embedded object.
#include "Afx.h"
#include <ole2.h>

// Initialises OLE (OleInitialize) on the calling thread, once per thread; later
// calls on the same thread only report the earlier outcome. The initialisation
// is undone by AfxOleTerm on that thread: a CWorkerThread calls it when its
// function returns, the application when it exits; as a last resort the
// thread's end (the program's exit for the main thread) calls it, but on a
// thread not started by CWorkerThread the system may have torn its COM state
// down by then. Returns TRUE when OLE is initialised on this thread.
BOOL AfxOleInit();

// Undoes AfxOleInit on the calling thread (the application's ExitInstance calls
// it); does nothing when AfxOleInit did not initialise this thread.
void AfxOleTerm();

class CMenu;
class COleClientItem;

// Puts the verbs of pClient's object into pMenu at position iMenuItem, in
// place of the entry there: one entry naming the verb and the object's kind
// when it has a single verb, else an entry with a submenu of its verbs; a
// greyed entry without an object. Verb n gets the command nIDVerbMin + n;
// the submenu leaves out verbs numbered below 0 and those past nIDVerbMax
// (when not 0). With nIDConvert the submenu ends with a convert entry of that
// command.
void AfxOleSetEditMenu(COleClientItem* pClient, CMenu* pMenu, UINT iMenuItem, UINT nIDVerbMin, UINT nIDVerbMax = 0,
                       UINT nIDConvert = 0);
