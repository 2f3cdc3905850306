#pragma once
// The fonts of one window: those its layout and its text register, in order, and its default font.
// A font is shared by every window that registers the same one (and kept between windows while
// the process keeps its skin resources); it is deleted when the last table holding it goes. The
// records hand out the plain handles for SelectObject. Records keep their place while the table
// grows, so a record pointer stays good as long as the table. Walking shared parents is the window manager's job.
#include "ui/core/DisplayScale.h"
#include "ui/core/GdiObject.h"
#include "ui/core/UIString.h"

#include <deque>
#include <memory>

#include <windows.h>

namespace sky {

struct FontRecord {
    HFONT font = nullptr;  // owned by the font table that holds the record
    UIString face;
    int size = 0;  // as the layout gives it, for 96 DPI; the font is made at the table's scale
    bool bold = false;
    bool underline = false;
    bool italic = false;
    TEXTMETRICW metrics = {};  // tmHeight 0: not measured yet
};

class FontTable {
public:
    // The default font starts as a copy of the stock GUI font with the default character set, so
    // that text in any script finds a font.
    FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // measureOn is the device context a record is measured on the first time it is handed out
    // (nullptr: the screen, for a window that is not there yet).
    HFONT Register(const char16_t* face, int size, bool bold, bool underline, bool italic, HDC measureOn);
    HFONT ReplaceDefault(const char16_t* face, int size, bool bold, bool underline, bool italic, HDC measureOn);

    // Fonts are made at this scale (sizes stay as registered). Setting another scale makes every
    // font again: handles change, records keep their places and are measured anew. The stock
    // default font is left as the system made it for its own DPI.
    void SetScale(DisplayScale scale);
    const DisplayScale& Scale() const { return scale_; }

    int Count() const { return static_cast<int>(entries_.size()); }
    // A registered font by its index; nullptr outside 0 .. Count() - 1.
    HFONT FontAt(int index) const;
    const FontRecord* RecordAt(int index, HDC measureOn);
    const FontRecord* DefaultRecord(HDC measureOn);
    // The registered font with exactly these properties; the default font is never matched.
    HFONT Match(const char16_t* face, int size, bool bold, bool underline, bool italic) const;
    // The record of a registered font or of the default font; nullptr for a font held elsewhere.
    const FontRecord* RecordOf(HFONT font, HDC measureOn);

private:
    struct Entry {
        std::shared_ptr<GdiObject> handle;  // holds record.font, with the other tables using it
        FontRecord record;
    };

    // The shared font with these properties at this table's scale (made when no table holds it);
    // the stock GUI font's copy when face is none.
    std::shared_ptr<GdiObject> Create(const char16_t* face, int size, bool bold, bool underline, bool italic) const;
    static void Describe(FontRecord& record, HFONT font, const char16_t* face, int size, bool bold, bool underline,
                         bool italic);
    static const FontRecord* Measured(FontRecord& record, HDC measureOn);

    std::deque<Entry> entries_;  // a deque: growing never moves a record (nor copies a handle)
    std::shared_ptr<GdiObject> defaultHandle_;  // holds default_.font; none if it could not be made
    FontRecord default_;
    bool defaultFromLayout_ = false;  // default_ was replaced, so it is made at the scale too
    DisplayScale scale_;
};

}  // namespace sky
