#pragma once
// The picture the host is editing, decoded once (any format the image decoder reads) and drawn
// scaled to fit a rectangle, its aspect ratio kept.
#include <memory>
#include <string>

#include <windows.h>

namespace sky {
class SkinBitmap;
}

namespace pixhost {

class HostPicture {
public:
    HostPicture();
    ~HostPicture();
    HostPicture(const HostPicture&) = delete;
    HostPicture& operator=(const HostPicture&) = delete;

    // False when the file cannot be read or is no picture; the host then shows none.
    bool Load(const std::wstring& path);
    bool Loaded() const { return bitmap_ != nullptr; }
    int Width() const;
    int Height() const;
    void Paint(HDC dc, const RECT& area) const;

private:
    std::unique_ptr<sky::SkinBitmap> bitmap_;  // owned; none until a picture was loaded
};

}  // namespace pixhost
