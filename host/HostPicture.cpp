/*
 * Loads a picture file through the image decoder into a bitmap that bitmap_ owns, and paints it
 * into a rectangle with AlphaBlend, shrunk and centred to fit.
 */
#include "host/HostPicture.h"

#include "base/FileAccess.h"
#include "ui/core/ImageDecoder.h"
#include "ui/core/SkinBitmap.h"
#include "base/WinText.h"

#include <algorithm>

namespace pixhost {

HostPicture::HostPicture() = default;
HostPicture::~HostPicture() = default;

bool HostPicture::Load(const std::wstring& path) {
    std::string bytes;
    if (!sky::FileAccess::ReadAll(sky::U16(path.c_str()), bytes)) return false;
    bool hasAlpha = false;
    // reset runs even when decoding fails, so a failed Load drops any picture loaded earlier and
    // leaves none.
    bitmap_.reset(sky::ImageDecoder::Decode(bytes.data(), bytes.size(), 0, hasAlpha));
    return bitmap_ != nullptr;
}

int HostPicture::Width() const { return bitmap_ ? bitmap_->Width() : 0; }
int HostPicture::Height() const { return bitmap_ ? bitmap_->Height() : 0; }

void HostPicture::Paint(HDC dc, const RECT& area) const {
    int aw = area.right - area.left, ah = area.bottom - area.top;
    if (!bitmap_ || aw <= 0 || ah <= 0) return;
    int w = bitmap_->Width(), h = bitmap_->Height();
    // Shrunk to fit, never enlarged, centred.
    double scale = std::min({1.0, double(aw) / w, double(ah) / h});
    // The floor of 1 keeps a very thin picture from rounding to zero width or height.
    int dw = std::max(1, int(w * scale)), dh = std::max(1, int(h * scale));
    int x = area.left + (aw - dw) / 2, y = area.top + (ah - dh) / 2;
    // The bitmap must be selected into a memory DC to be a blend source; the old object is put
    // back before the DC is deleted.
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, static_cast<HBITMAP>(bitmap_->Handle()));
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};  // the pixels are premultiplied
    AlphaBlend(dc, x, y, dw, dh, source, 0, 0, w, h, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace pixhost
