#pragma once
// Lends the toolkit's screen-compatible memory DC for one measuring and puts
// its state back after: a window DC for each measuring would cost calls to the
// window manager, and a layout measures each bar several times.
#include "AlphaBitmaps.h"
#include "Framework.h"

class MeasuringDC {
public:
    MeasuringDC() : m_pDC(CDC::FromHandle(AlphaBitmaps::WorkDC())), m_nSaved(m_pDC->SaveDC()) {}
    ~MeasuringDC() { m_pDC->RestoreDC(m_nSaved); }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

    CDC& Get() const { return *m_pDC; }

private:
    CDC* m_pDC;
    int m_nSaved;
};
