/*
 * Keeps a bitmap selected into a memory device context, so that GDI text and rectangle fills land
 * in the same image. Bitmap, font and context are built and released together, and a non-null
 * context handle is what marks the canvas as ready; without it, writing text does nothing and
 * measuring gives 0. A caller sizes the canvas, fills and writes, then flushes before reading
 * pixels.
 */
#include "TextCanvas.h"

#include <vector>

#include "Win32/GdiScope.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

// The message-box font at another height; the Japanese character set asks
// the font mapper for kanji should that face have none.
HFONT createJapaneseFont(int fontPixels) {
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    LOGFONTW lf = {};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        lf = ncm.lfMessageFont;
    }
    // A negative height asks for character height without internal leading: 16 becomes -16, a
    // 16-pixel em.
    lf.lfHeight = -fontPixels;
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    return CreateFontIndirectW(&lf);
}

}  // namespace

TextCanvas::TextCanvas()
    : m_img(), m_hDC(nullptr), m_hFont(nullptr), m_hOldBitmap(nullptr), m_hOldFont(nullptr) {}

TextCanvas::~TextCanvas() {
    destroy();
}

void TextCanvas::destroy() {
    if (m_hDC != nullptr) {
        // GDI objects must not be deleted while selected, so the original font and bitmap go back
        // in first.
        SelectObject(m_hDC, m_hOldFont);
        SelectObject(m_hDC, m_hOldBitmap);
        DeleteDC(m_hDC);
        m_hDC = nullptr;
    }
    if (m_hFont != nullptr) {
        DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
    m_img.destroyBitmap();
}

bool TextCanvas::fitSize(int w, int h, int fontPixels, bool& flgDirty) {
    if (isCreated() && m_img.getWidth() == w && m_img.getHeight() == h) {
        return true;
    }
    // Set even if creation then fails, and never cleared here; resetting it is the caller's job.
    flgDirty = true;
    return create(w, h, fontPixels);
}

bool TextCanvas::create(int w, int h, int fontPixels) {
    // The old canvas goes first, so a failure leaves none.
    destroy();
    WindowDC dcScreen(nullptr);
    if (!dcScreen || m_img.createBitmap(w, h, dcScreen.get()) != ERR_SUCCESS) {
        return false;
    }
    m_hFont = createJapaneseFont(fontPixels);
    m_hDC = CreateCompatibleDC(dcScreen.get());
    if (m_hFont == nullptr || m_hDC == nullptr) {
        destroy();
        return false;
    }
    m_hOldBitmap = SelectObject(m_hDC, m_img.getBitmapHandle());
    m_hOldFont = SelectObject(m_hDC, m_hFont);
    SetBkMode(m_hDC, TRANSPARENT);
    return true;
}

void TextCanvas::fill(int x, int y, int w, int h, int r, int g, int b) {
    // GDI may still hold batched text, which must land before the rectangle covers it.
    flush();
    m_img.drawRectangle(x, y, w, h, r, g, b);
}

void TextCanvas::drawText(int x, int y, int w, int h, const std::string& utf8, COLORREF colour,
                          UINT uFormat) {
    if (m_hDC == nullptr || utf8.empty()) {
        return;
    }
    const std::wstring text = widen(utf8);
    RECT rc = {x, y, x + w, y + h};
    SetTextColor(m_hDC, colour);
    // DT_VCENTER needs DT_SINGLELINE; DT_NOPREFIX keeps ampersands literal.
    DrawTextW(m_hDC, text.c_str(), int(text.size()), &rc,
              uFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int TextCanvas::measureText(const std::string& utf8) {
    if (m_hDC == nullptr || utf8.empty()) {
        return 0;
    }
    const std::wstring text = widen(utf8);
    SIZE size = {};
    GetTextExtentPoint32W(m_hDC, text.c_str(), int(text.size()), &size);
    return int(size.cx);
}

void TextCanvas::flush() const {
    GdiFlush();
}

std::wstring TextCanvas::widen(const std::string& utf8) {
    if (utf8.empty()) {
        return std::wstring();
    }
    // The first call only counts: one three-byte kanji gives n = 1, with no terminator included.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::vector<wchar_t> buf(size_t(n > 0 ? n : 0) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), buf.data(), n);
    return std::wstring(buf.data(), size_t(n > 0 ? n : 0));
}

}  // namespace Win32
}  // namespace tessaro_ns
