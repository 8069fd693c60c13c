#ifndef TESSARO_WIN32_TEXT_CANVAS_H
#define TESSARO_WIN32_TEXT_CANVAS_H

#include <string>

#include "Common/TessaroTypes.h"
#include "Win32/BitmapImage.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// An off-screen image that text can be written into with GDI, in the
// program's Japanese font: the font the system gives message boxes, which
// the game's Japanese setting makes one with kanji, at a pixel height of the
// caller's choice. The image, its device context and the font are made on
// first use and kept; texts are UTF-8.
class TextCanvas {
public:
    TextCanvas();
    ~TextCanvas();

    // Makes the w x h image and the font; false when GDI refuses one of them.
    bool create(int w, int h, int fontPixels);
    bool isCreated() const { return m_hDC != nullptr; }
    // Makes the canvas w x h unless it already is; false when GDI refuses.
    // A canvas made anew sets flgDirty, for its pixels must be drawn again.
    bool fitSize(int w, int h, int fontPixels, bool& flgDirty);
    const BitmapImage& getImage() const { return m_img; }

    // Drawing, in image coordinates
    void fill(int x, int y, int w, int h, int r, int g, int b);
    // Writes text into the box, vertically centred, ending in an ellipsis
    // where it does not fit; uFormat
    // takes DT_LEFT, DT_RIGHT or DT_CENTER.
    void drawText(int x, int y, int w, int h, const std::string& utf8, COLORREF colour,
                  UINT uFormat);
    // Width in pixels the text takes in the font.
    int measureText(const std::string& utf8);
    // Ends GDI's drawing, so that the pixels can be read or copied.
    void flush() const;

    static std::wstring widen(const std::string& utf8);

private:
    TextCanvas(const TextCanvas&);
    TextCanvas& operator=(const TextCanvas&);
    void destroy();

    BitmapImage m_img;
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hOldBitmap;
    HGDIOBJ m_hOldFont;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
