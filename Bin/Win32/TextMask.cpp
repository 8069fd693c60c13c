#include "TextMask.h"

#include <algorithm>

#include "Win32/GdiScope.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

// The face asked for; where it is missing (Wine, a Windows without the
// Japanese fonts) the font mapper takes another face of the same character
// set, which is what matters for the kanji.
const wchar_t kJapaneseFace[] = L"MS Gothic";

}  // namespace

TextMask::TextMask() : m_cxWidth(0), m_cyHeight(0), m_vCover() {}

// Draws white text on black into a 24-bit section, smoothed in grey (not in
// colour, which would tint the edges), and keeps the green channel of the
// ink's bounding box as the coverage.
bool TextMask::render(const std::wstring& sText, int cyFont, bool flgBold) {
    m_cxWidth = m_cyHeight = 0;
    m_vCover.clear();
    MemoryDC dc(nullptr);
    OwnedGdiObject<HFONT> font(CreateFontW(-cyFont, 0, 0, 0, flgBold ? FW_BOLD : FW_NORMAL, FALSE,
                                           FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                           FIXED_PITCH | FF_MODERN, kJapaneseFace));
    if (!dc || !font) {
        return false;
    }
    SelectedObject selFont(dc.get(), font.get());
    SIZE ext = {};
    const int nChars = int(sText.size());
    if (!GetTextExtentPoint32W(dc.get(), sText.c_str(), nChars, &ext) || ext.cx <= 0) {
        return false;
    }
    // Room around the extent: smoothing and bold faces may spill over it.
    const int pad = 2;
    const int cx = ext.cx + 2 * pad;
    const int cy = ext.cy + 2 * pad;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;  // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    OwnedGdiObject<HBITMAP> section(
        CreateDIBSection(dc.get(), &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0));
    if (!section || pvBits == nullptr) {
        return false;
    }
    SelectedObject selBitmap(dc.get(), section.get());
    const RECT rc = {0, 0, cx, cy};
    FillRect(dc.get(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(255, 255, 255));
    TextOutW(dc.get(), pad, pad, sText.c_str(), nChars);
    GdiFlush();

    const TSR_UInt8* pBits = static_cast<const TSR_UInt8*>(pvBits);
    const int lineBytes = (cx * 3 + 3) & ~3;
    int left = cx, top = cy, right = -1, bottom = -1;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            if (pBits[y * lineBytes + x * 3 + 1] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return false;
    }
    m_cxWidth = right - left + 1;
    m_cyHeight = bottom - top + 1;
    m_vCover.resize(size_t(m_cxWidth) * size_t(m_cyHeight));
    for (int y = 0; y < m_cyHeight; ++y) {
        for (int x = 0; x < m_cxWidth; ++x) {
            m_vCover[y * m_cxWidth + x] = pBits[(top + y) * lineBytes + (left + x) * 3 + 1];
        }
    }
    return true;
}

void TextMask::blend(Interface::PixelMatrix& bmpTrg, int x, int y, int colR, int colG,
                     int colB) const {
    if (bmpTrg.getDepth() != 24) {
        return;
    }
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(m_cxWidth, bmpTrg.getWidth() - x);
    const int y1 = std::min(m_cyHeight, bmpTrg.getHeight() - y);
    for (int iy = y0; iy < y1; ++iy) {
        for (int ix = x0; ix < x1; ++ix) {
            const int a = m_vCover[iy * m_cxWidth + ix];
            if (a == 0) {
                continue;
            }
            // Pixels are stored blue, green, red.
            TSR_UInt8* p = bmpTrg.getPixels(x + ix, y + iy);
            p[0] = TSR_UInt8((p[0] * (255 - a) + colB * a) / 255);
            p[1] = TSR_UInt8((p[1] * (255 - a) + colG * a) / 255);
            p[2] = TSR_UInt8((p[2] * (255 - a) + colR * a) / 255);
        }
    }
}

void TextMask::blendCentred(Interface::PixelMatrix& bmpTrg, int cx, int cy, int colR, int colG,
                            int colB) const {
    blend(bmpTrg, cx - m_cxWidth / 2, cy - m_cyHeight / 2, colR, colG, colB);
}

void TextMask::blendCentredWithHalo(Interface::PixelMatrix& bmpTrg, int cx, int cy,
                                    const TSR_UInt8 colText[3], const TSR_UInt8 colHalo[3]) const {
    const int x = cx - m_cxWidth / 2;
    const int y = cy - m_cyHeight / 2;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                blend(bmpTrg, x + dx, y + dy, colHalo[0], colHalo[1], colHalo[2]);
            }
        }
    }
    blend(bmpTrg, x, y, colText[0], colText[1], colText[2]);
}

}  // namespace Win32
}  // namespace tessaro_ns
