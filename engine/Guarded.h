#pragma once
#include "CException.h"

// The message of a framework exception; empty when it has none.
inline CString ExceptionText(const CException* e)
{
    wchar_t text[1024] = {};
    return e->GetErrorMessage(text, 1024) ? CString(text) : CString();
}

// Runs one automation step; any failure it raises (a framework exception object,
// which is deleted, or anything else) is swallowed and reported as false. The
// message of the failure goes into failure when one is given.
template <class Step>
bool Guarded(Step&& step, CString* failure = nullptr)
{
    try {
        step();
        return true;
    } catch (CException* e) {
        if (failure)
            *failure = ExceptionText(e);
        e->Delete();
    } catch (...) {
        if (failure)
            failure->Empty();
    }
    return false;
}
