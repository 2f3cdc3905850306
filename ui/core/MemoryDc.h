#pragma once
// A memory device context compatible with another one, with an object selected into it for its
// lifetime; the previous object is selected back and the context deleted at the end.
#include "base/LiveObjects.h"

#include <windows.h>

namespace sky {

class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith, HGDIOBJ select = nullptr) : dc_(CreateCompatibleDC(compatibleWith)) {
        if (dc_) LiveObjects::AddGdi(1);
        if (dc_ && select) previous_ = SelectObject(dc_, select);
    }
    ~MemoryDc() {
        if (!dc_) return;
        if (previous_) SelectObject(dc_, previous_);
        DeleteDC(dc_);
        LiveObjects::AddGdi(-1);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace sky
