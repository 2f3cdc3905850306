#include "ui/core/FontTable.h"

#include "base/WinText.h"

#include <cstring>

namespace sky {

FontTable::FontTable() {
    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfCharSet = DEFAULT_CHARSET;
    defaultHandle_.Reset(CreateFontIndirectW(&lf));
    default_.font = defaultHandle_.font();
    default_.face = reinterpret_cast<const char16_t*>(lf.lfFaceName);
    default_.size = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    default_.bold = lf.lfWeight >= FW_BOLD;
    default_.underline = lf.lfUnderline != 0;
    default_.italic = lf.lfItalic != 0;
}

HFONT FontTable::Create(const char16_t* face, int size, bool bold, bool underline, bool italic) const {
    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    if (face) wcsncpy(lf.lfFaceName, WStr(face), LF_FACESIZE - 1);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -scale_.Px(size);
    // Bold is the standard bold weight; adding it to a regular weight would leave the valid range.
    if (bold) lf.lfWeight = FW_BOLD;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    return CreateFontIndirectW(&lf);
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
    if (record.metrics.tmHeight != 0 || !record.font) return &record;
    HDC dc = measureOn ? measureOn : GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, record.font);
    GetTextMetricsW(dc, &record.metrics);
    SelectObject(dc, old);
    if (dc != measureOn) ReleaseDC(nullptr, dc);
    return &record;
}

HFONT FontTable::Register(const char16_t* face, int size, bool bold, bool underline, bool italic, HDC measureOn) {
    // The entry first: when it cannot be allocated, no font has been made that nobody owns.
    Entry& entry = entries_.emplace_back();
    HFONT font = Create(face, size, bold, underline, italic);
    if (!font) {
        entries_.pop_back();
        return nullptr;
    }
    entry.handle.Reset(font);
    Describe(entry.record, font, face, size, bold, underline, italic);
    Measured(entry.record, measureOn);
    return font;
}

HFONT FontTable::ReplaceDefault(const char16_t* face, int size, bool bold, bool underline, bool italic,
                                HDC measureOn) {
    HFONT font = Create(face, size, bold, underline, italic);
    if (!font) return nullptr;
    defaultHandle_.Reset(font);
    Describe(default_, font, face, size, bold, underline, italic);
    Measured(default_, measureOn);
    defaultFromLayout_ = true;
    return font;
}

void FontTable::SetScale(DisplayScale scale) {
    if (scale == scale_) return;
    scale_ = scale;
    auto remake = [this](GdiObject& handle, FontRecord& record) {
        HFONT font = Create(record.face.c_str(), record.size, record.bold, record.underline, record.italic);
        if (!font) return;  // out of GDI objects: the old font stays, at the old size
        handle.Reset(font);
        record.font = font;
        record.metrics = TEXTMETRICW();  // measured again when next handed out
    };
    for (Entry& entry : entries_) remake(entry.handle, entry.record);
    if (defaultFromLayout_) remake(defaultHandle_, default_);
}

HFONT FontTable::FontAt(int index) const {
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
        if (r.face == (face ? face : u"") && r.size == size && r.bold == bold && r.underline == underline &&
            r.italic == italic)
            return r.font;
    }
    return nullptr;
}

const FontRecord* FontTable::RecordOf(HFONT font, HDC measureOn) {
    for (Entry& entry : entries_) {
        if (entry.record.font == font) return Measured(entry.record, measureOn);
    }
    if (default_.font == font) return Measured(default_, measureOn);
    return nullptr;
}

}  // namespace sky
