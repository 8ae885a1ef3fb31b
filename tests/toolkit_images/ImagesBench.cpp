// Timings of the image manager: derived images of 100 icons at 16 and 32
// pixels, 1,000 alpha images of 32 pixels drawn, and 100 icon sets stored and
// loaded through the registry and through an archive. A store that did not
// bring every set back gives no figure.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "AlphaBitmaps.h"
#include "BenchReport.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "CXTPImageManager.h"
#include "CXTPPropExchangeArchive.h"
#include "CXTPPropExchangeRegistry.h"
#include "ImageTestHelpers.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Returns the seconds elapsed since the given time point as a double, using the steady clock so
// that wall-clock changes cannot skew a figure.
double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Fill(CXTPImageManager& manager)
{
    // Stores 100 ids at two sizes each, so 200 icons. The id enters the red and blue channels,
    // which makes each icon's pixels differ from the others.
    for (UINT id = 1; id <= 100; ++id)
        for (int cx : {16, 32})
        {
            HICON hIcon = MakeIcon(cx, cx, [id](int x, int y) { return RGB((x * 8 + id) & 255, (y * 8) & 255, id & 255); });
            manager.StoreCommandImage(CXTPImageManagerIconHandle(hIcon), id, cx, cx);
            // The handle made here is destroyed right after each store. The later GetImage calls
            // therefore work only from what StoreCommandImage kept.
            DestroyIcon(hIcon);
        }
}
} // namespace

int main()
{
    CXTPImageManager manager;
    auto start = Clock::now();
    Fill(manager);
    // Setting reads each image's size and bits once; what storing saves shows here.
    benchreport::Info("200 icons made and set", "%.1f ms", Seconds(start) * 1000);

    // Each look alone, on managers of their own.
    const char* kinds[] = {"  faded images alone", "  shadow images alone", "  disabled images alone"};
    // Each look is timed on a freshly filled manager of its own. No derived image made while
    // timing an earlier look can then be reused or counted here.
    for (int kind = 0; kind < 3; ++kind)
    {
        CXTPImageManager probe;
        Fill(probe);
        auto t = Clock::now();
        for (UINT id = 1; id <= 100; ++id)
            for (int cx : {16, 32})
            {
                CXTPImageManagerIcon* pIcon = probe.GetImage(id, cx);
                if (kind == 0) pIcon->GetFadedIcon();
                if (kind == 1) pIcon->GetShadowIcon();
                if (kind == 2) pIcon->GetDisabledIcon();
            }
        benchreport::Info(kinds[kind], "%.3f s", Seconds(t));
    }
    // The shared manager now makes all three looks for each of the 200 icons, and that total is
    // the figure checked against the 0.5 s goal.
    start = Clock::now();
    for (UINT id = 1; id <= 100; ++id)
        for (int cx : {16, 32})
        {
            CXTPImageManagerIcon* pIcon = manager.GetImage(id, cx);
            pIcon->GetFadedIcon();
            pIcon->GetShadowIcon();
            pIcon->GetDisabledIcon();
        }
    benchreport::Figure("derived images, 100 icons at 16 and 32 px", Seconds(start), "s", 0.5);
    {
        // The platform's share: as many icons of the same sizes made by the system from new
        // colour bits (SetDIBits, CreateIconIndirect), nothing computed.
        std::vector<HICON> made;
        start = Clock::now();
        for (int cx : {16, 32})
        {
            BITMAPINFO info{};
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cx, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            // All 32-bit pixels get the same mid-grey value, so the system has only to copy bits.
            // Nothing is computed per pixel.
            const std::vector<BYTE> colour(static_cast<size_t>(cx * cx * 4), 0x80);
            HDC hdc = GetDC(nullptr);
            void* pBits = nullptr;
            // DIB sections, as the toolkit's own derived images use.
            ICONINFO icon{TRUE, 0, 0, CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0),
                          CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0)};
            // 300 icons per size at 2 sizes makes 600 icons. That matches 100 ids times 2 sizes
            // times 3 derived looks.
            for (int i = 0; i < 300; ++i)
            {
                SetDIBits(hdc, icon.hbmColor, 0, static_cast<UINT>(cx), colour.data(), &info, DIB_RGB_COLORS);
                made.push_back(CreateIconIndirect(&icon));
            }
            ReleaseDC(nullptr, hdc);
            DeleteObject(icon.hbmColor);
            DeleteObject(icon.hbmMask);
        }
        const double floor = Seconds(start);
        // The floor is printed only if every CreateIconIndirect call returned a handle. Each
        // handle that was made is still destroyed.
        const bool allMade = std::find(made.begin(), made.end(), nullptr) == made.end();
        for (HICON hIcon : made)
            if (hIcon)
                DestroyIcon(hIcon);
        if (allMade)
            benchreport::Info("  floor: as many icons made by the system from new bits alone", "%.3f s", floor);
    }

    std::vector<BYTE> bits(32 * 32 * 4);
    for (size_t i = 0; i < bits.size(); i += 4)
    {
        // Bytes are in blue, green, red, alpha order. Alpha is the pixel index cast to a byte, so
        // it runs 0 to 255 and starts again every 256 pixels, giving a mix of transparent and
        // opaque pixels.
        bits[i] = static_cast<BYTE>(i);
        bits[i + 1] = 100;
        bits[i + 2] = 200;
        bits[i + 3] = static_cast<BYTE>(i / 4);
    }
    HBITMAP hAlpha = AlphaBitmaps::CreateAlphaDib(32, 32, bits.data());
    manager.StoreCommandImage(CXTPImageManagerIconHandle(hAlpha), 1000, 32, 32);
    DeleteObject(hAlpha);
    HDC hDC = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // A 320 by 320 target holds a 10 by 10 grid of 32-pixel cells. Each cell is drawn ten times
    // over the 1,000 draws.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 320, 320, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pv = nullptr;
    HBITMAP hTarget = CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pv, nullptr, 0);
    HGDIOBJ hOld = SelectObject(hDC, hTarget);
    CDC dc;
    dc.Attach(hDC);
    CXTPImageManagerIcon* pAlpha = manager.GetImage(1000, 32);
    pAlpha->Draw(&dc, CPoint(0, 0)); // the premultiplied copy is made once, on the first draw
    start = Clock::now();
    for (int i = 0; i < 1000; ++i)
        pAlpha->Draw(&dc, CPoint((i % 10) * 32, (i / 10 % 10) * 32));
    // GDI may batch calls. Flushing before reading the clock makes sure all 1,000 draws are inside
    // the measured time.
    GdiFlush();
    const double drawn = Seconds(start) * 1000;
    // The last image drawn must show on the black target.
    if (::GetPixel(hDC, 300, 300) == 0)
        benchreport::NotMeasured("1,000 alpha images of 32 px drawn", "nothing was drawn", 50, "ms");
    else
        benchreport::Figure("1,000 alpha images of 32 px drawn", drawn, "ms", 50);
    dc.Detach();
    SelectObject(hDC, hOld);
    DeleteObject(hTarget);
    DeleteDC(hDC);

    HKEY hKey = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\OrbalinImagesBench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                    nullptr);
    CXTPImageManager fromRegistry;
    start = Clock::now();
    {
        // The first argument is the loading flag, so FALSE stores the manager's sets under the
        // key. The TRUE exchange below reads them into a fresh manager.
        CXTPPropExchangeRegistry px(FALSE, hKey, L"Images");
        manager.DoPropExchange(&px);
    }
    {
        CXTPPropExchangeRegistry px(TRUE, hKey, L"Images");
        fromRegistry.DoPropExchange(&px);
    }
    const double registry = Seconds(start);
    // Only the number of icon sets is compared, not their contents.
    if (fromRegistry.GetIconSets().size() != manager.GetIconSets().size())
        benchreport::NotMeasured("100 icon sets stored and loaded through the registry", "sets were lost", 1, "s");
    else
        benchreport::Figure("100 icon sets stored and loaded through the registry", registry, "s", 1);
    RegCloseKey(hKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrbalinImagesBench");

    CXTPImageManager fromArchive;
    start = Clock::now();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
        ar.Close();
    }
    // Storing is timed from the same start as the load that follows. The archive figure therefore
    // covers both, and the storing share is printed on its own at the end.
    const double stored = Seconds(start);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        fromArchive.Serialize(ar);
    }
    const double archive = Seconds(start) * 1000;
    if (fromArchive.GetIconSets().size() != manager.GetIconSets().size())
        benchreport::NotMeasured("100 icon sets stored and loaded through an archive", "sets were lost", 100, "ms");
    else
        benchreport::Figure("100 icon sets stored and loaded through an archive", archive, "ms", 100);
    benchreport::Info("  of which storing", "%.1f ms", stored * 1000);
    return 0;
}
