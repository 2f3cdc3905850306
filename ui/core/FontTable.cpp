/*
 * Holds a window's registered fonts and its default font, each as a shared GDI handle plus a
 * FontRecord describing it. Create takes the handle from a process-wide pool keyed by face, pixel
 * height and style, so tables asking for the same font share one object. Register and
 * ReplaceDefault describe and measure the result, and SetScale remakes fonts from their stored
 * records. Measured fills in metrics the first time a record is handed out; they are cleared
 * whenever the font is remade.
 */
#include "ui/core/FontTable.h"

#include "base/TextConv.h"
#include "base/WinText.h"
#include "ui/core/SharedPool.h"

#include <cstring>

namespace sky {

FontTable::FontTable() {
    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // With no face, the pool returns the shared copy of the stock GUI font under the key "D".
    defaultHandle_ = Create(nullptr, 0, false, false, false);
    default_.font = defaultHandle_ ? defaultHandle_->font() : nullptr;
    default_.face = reinterpret_cast<const char16_t*>(lf.lfFaceName);
    // lfHeight may be negative (a character height), so the record stores its absolute value.
    default_.size = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    default_.bold = lf.lfWeight >= FW_BOLD;
    default_.underline = lf.lfUnderline != 0;
    default_.italic = lf.lfItalic != 0;
}

std::shared_ptr<GdiObject> FontTable::Create(const char16_t* face, int size, bool bold, bool underline,
                                             bool italic) const {
    // One pool serves every table in the process.
    static SharedPool<GdiObject> pool;
    // Keyed by the height in pixels: windows at different scales share what comes out the same.
    const int pixels = scale_.Px(size);
    // Every request without a face maps to the single key "D", whatever its size, style or scale.
    std::u16string key = face ? u"F" : u"D";  // a face, or the stock font's copy
    if (face) {
        key += face;
        key += u'|';
        key += TextConv::FromInt(pixels);
        key += bold ? u'b' : u'-';
        key += underline ? u'u' : u'-';
        key += italic ? u'i' : u'-';
    }
    return pool.Get(key, [&]() -> GdiObject* {
        LOGFONTW lf;
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfCharSet = DEFAULT_CHARSET;
        if (face) {
            std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
            wcsncpy(lf.lfFaceName, WStr(face), LF_FACESIZE - 1);
            // A negative height asks for a character height of that many pixels rather than a cell
            // height.
            lf.lfHeight = -pixels;
            // Bold is the standard bold weight; adding it to a regular weight would leave the valid range.
            if (bold) lf.lfWeight = FW_BOLD;
            lf.lfUnderline = underline ? TRUE : FALSE;
            lf.lfItalic = italic ? TRUE : FALSE;
        }
        // The object first: when it cannot be allocated, no font has been made that nobody owns.
        auto object = std::make_unique<GdiObject>();
        HFONT font = CreateFontIndirectW(&lf);
        if (!font) return nullptr;
        object->Reset(font);
        return object.release();
    });
}

void FontTable::Describe(FontRecord& record, HFONT font, const char16_t* face, int size, bool bold, bool underline,
                         bool italic) {
    record = FontRecord();
    record.font = font;
    record.face = face ? face : u"";
    record.size = size;
    record.bold = bold;
    record.underline = underline;
    record.italic = italic;
}

const FontRecord* FontTable::Measured(FontRecord& record, HDC measureOn) {
    // A record already measured (tmHeight nonzero), or one without a font, is returned as it is.
    if (record.metrics.tmHeight != 0 || !record.font) return &record;
    // With no context to measure on, the screen's DC is borrowed here and released below.
    HDC dc = measureOn ? measureOn : GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, record.font);
    GetTextMetricsW(dc, &record.metrics);
    // The previous font is selected back, so the caller's context is left as it was.
    SelectObject(dc, old);
    if (dc != measureOn) ReleaseDC(nullptr, dc);
    return &record;
}

HFONT FontTable::Register(const char16_t* face, int size, bool bold, bool underline, bool italic, HDC measureOn) {
    // The entry first: when it cannot be allocated, no font has been made that nobody owns.
    std::shared_ptr<GdiObject> handle = Create(face ? face : u"", size, bold, underline, italic);
    // On failure the table is unchanged: nothing is appended and Count stays the same.
    if (!handle) return nullptr;
    HFONT font = handle->font();
    // emplace_back on a deque leaves existing records in place, so pointers from RecordAt stay
    // valid.
    Entry& entry = entries_.emplace_back();
    entry.handle = std::move(handle);
    Describe(entry.record, font, face, size, bold, underline, italic);
    Measured(entry.record, measureOn);
    return font;
}

HFONT FontTable::ReplaceDefault(const char16_t* face, int size, bool bold, bool underline, bool italic,
                                HDC measureOn) {
    std::shared_ptr<GdiObject> handle = Create(face ? face : u"", size, bold, underline, italic);
    if (!handle) return nullptr;
    HFONT font = handle->font();
    // The old default handle is dropped here; its font is deleted only if no other table still
    // holds it.
    defaultHandle_ = std::move(handle);
    Describe(default_, font, face, size, bold, underline, italic);
    Measured(default_, measureOn);
    // From now on SetScale remakes the default font too; the stock default is never remade.
    defaultFromLayout_ = true;
    return font;
}

void FontTable::SetScale(DisplayScale scale) {
    // At the same DPI nothing is remade and every handle stays the same.
    if (scale == scale_) return;
    scale_ = scale;
    auto remake = [this](std::shared_ptr<GdiObject>& handle, FontRecord& record) {
        // Fonts are remade from the stored 96-DPI size, so repeated rescaling never compounds
        // rounding.
        std::shared_ptr<GdiObject> made = Create(record.face.c_str(), record.size, record.bold, record.underline,
                                                 record.italic);
        if (!made) return;  // out of GDI objects: the old font stays, at the old size
        handle = std::move(made);
        record.font = handle->font();
        // Zeroing tmHeight marks the record unmeasured, so Measured reads the new metrics on its
        // next handout.
        record.metrics = TEXTMETRICW();  // measured again when next handed out
    };
    for (Entry& entry : entries_) remake(entry.handle, entry.record);
    if (defaultFromLayout_) remake(defaultHandle_, default_);
}

HFONT FontTable::FontAt(int index) const {
    // FontAt never measures; RecordAt does.
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[index].record.font;
}

const FontRecord* FontTable::RecordAt(int index, HDC measureOn) {
    if (index < 0 || index >= Count()) return nullptr;
    return Measured(entries_[index].record, measureOn);
}

const FontRecord* FontTable::DefaultRecord(HDC measureOn) { return Measured(default_, measureOn); }

HFONT FontTable::Match(const char16_t* face, int size, bool bold, bool underline, bool italic) const {
    for (const Entry& entry : entries_) {
        const FontRecord& r = entry.record;
        // A null face compares equal to "", matching how Register stores it.
        if (r.face == (face ? face : u"") && r.size == size && r.bold == bold && r.underline == underline &&
            r.italic == italic)
            return r.font;
    }
    return nullptr;
}

const FontRecord* FontTable::RecordOf(HFONT font, HDC measureOn) {
    for (Entry& entry : entries_) {
        // Registered fonts are searched before the default, so when the default shares a handle
        // with a registered font, the registered record is returned.
        if (entry.record.font == font) return Measured(entry.record, measureOn);
    }
    if (default_.font == font) return Measured(default_, measureOn);
    return nullptr;
}

}  // namespace sky
