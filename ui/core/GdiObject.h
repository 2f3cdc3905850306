/*
 * Owns one GDI handle with move-only semantics. Reset deletes the held object before taking a new
 * one, and Release hands the handle out without deleting it. The typed getters cast the same
 * handle for whichever call needs it. Reset counts each object it takes and each it deletes in the
 * live GDI count.
 */
#pragma once
// Owns one GDI object (bitmap, brush, pen, region, font) and deletes it exactly once.
#include "base/LiveObjects.h"

#include <windows.h>

namespace sky {

class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(HGDIOBJ object) { Reset(object); }
    ~GdiObject() { Reset(nullptr); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : object_(other.Release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        // Without this check, a self-move would delete the handle and then take back the null it
        // left behind.
        if (this != &other) {
            Reset(nullptr);
            object_ = other.Release();
        }
        return *this;
    }

    void Reset(HGDIOBJ object) {
        if (object_) {
            DeleteObject(object_);
            LiveObjects::AddGdi(-1);
        }
        object_ = object;
        // A null handle is never counted.
        if (object_) LiveObjects::AddGdi(1);
    }
    // Gives up ownership without deleting.
    HGDIOBJ Release() {
        HGDIOBJ object = object_;
        if (object_) LiveObjects::AddGdi(-1);
        object_ = nullptr;
        return object;
    }
    HGDIOBJ get() const { return object_; }
    HBITMAP bitmap() const { return static_cast<HBITMAP>(object_); }
    HFONT font() const { return static_cast<HFONT>(object_); }
    HRGN region() const { return static_cast<HRGN>(object_); }
    HBRUSH brush() const { return static_cast<HBRUSH>(object_); }
    HPEN pen() const { return static_cast<HPEN>(object_); }
    explicit operator bool() const { return object_ != nullptr; }

private:
    HGDIOBJ object_ = nullptr;
};

}  // namespace sky
