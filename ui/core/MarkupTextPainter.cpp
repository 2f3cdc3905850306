/*
 * Draws or measures text that carries a small inline markup, in which tags in angle brackets or
 * braces switch bold, underline, italic, font, colour, links, images, paragraphs, selection and
 * spacing, and plain words are measured and wrapped against the rectangle. Run lays the text out
 * line by line. Each line is first laid out without drawing to learn its height; then state and
 * link count are restored and the line is laid out again with that height, this time drawing. The
 * font and colour stacks in state_ carry across lines. With DT_CALCRECT nothing is drawn and the
 * rectangle is shrunk to the text.
 */
#include "ui/core/MarkupTextPainter.h"

#include "ui/core/AttributeText.h"
#include "ui/core/ClipScope.h"
#include "ui/core/ColorMath.h"
#include "ui/core/ImageSpec.h"
#include "ui/core/SkinImageCache.h"
#include "ui/core/SkinRenderer.h"
#include "base/WinText.h"
#include "ui/core/WindowManager.h"

#include <algorithm>
#include <memory>

namespace sky {

namespace {
// The two bracket styles are interchangeable, and opener and closer need not match, so "<b}" is
// read as a tag too.
bool IsOpener(char16_t c) { return c == u'<' || c == u'{'; }
bool IsCloser(char16_t c) { return c == u'>' || c == u'}'; }

// "<x ...>" or "{x}": an opener, a lowercase letter, then a blank or a closer.
bool IsTagAt(const char16_t* p) {
    // "<b>" and "{a x}" pass, while "<br>" does not, because its third unit is neither a blank nor
    // a closer.
    return IsOpener(p[0]) && p[1] >= u'a' && p[1] <= u'z' && (p[2] == u' ' || IsCloser(p[2]));
}
// Only the opener, slash and first letter are checked; HandleTag skips whatever follows up to the
// closer.
bool IsClosingTagAt(const char16_t* p) { return IsOpener(p[0]) && p[1] == u'/' && p[2] >= u'a' && p[2] <= u'z'; }

// "<{>" and "<}>" draw the brace, "{<}" and "{>}" the angle bracket.
char16_t EscapeAt(const char16_t* p) {
    // DoLine tests these before tags, so "<{>" is drawn as a brace and not read as a tag.
    if (p[0] == u'<' && (p[1] == u'{' || p[1] == u'}') && p[2] == u'>') return p[1];
    if (p[0] == u'{' && (p[1] == u'<' || p[1] == u'>') && p[2] == u'}') return p[1];
    return 0;
}

// Stops on NUL as well, so an unclosed tag ends at the terminator.
const char16_t* SkipToCloser(const char16_t* p) {
    while (*p && !IsCloser(*p)) ++p;
    return p;
}

// Units from 0x80 up count as word characters, so wrapping never breaks inside non-ASCII text; any
// other punctuation or blank is a break point.
bool IsWordChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80;
}
}  // namespace

MarkupTextPainter::MarkupTextPainter(HDC dc, WindowManager* manager, DWORD color, UINT format)
    : dc_(dc), manager_(manager), color_(color), format_(format), calculate_((format & DT_CALCRECT) != 0),
      single_((format & DT_SINGLELINE) != 0) {}

// Re-queries the metrics only when the current Font() differs from the font they were last taken
// for.
const TEXTMETRICW& MarkupTextPainter::Metrics() {
    if (metricsFont_ != Font()) {
        HGDIOBJ old = SelectObject(dc_, Font());
        GetTextMetricsW(dc_, &metrics_);
        SelectObject(dc_, old);
        metricsFont_ = Font();
    }
    return metrics_;
}

// Derives a font from the current one. Given a face, the current bold, underline and italic are
// not inherited, only the flags passed. The size falls back to the current size, then 12. An
// existing font is matched first, a new one registered otherwise, and the current font is kept if
// registering fails.
HFONT MarkupTextPainter::Variant(bool bold, bool underline, bool italic, const char16_t* face, int size) {
    const FontRecord* current = manager_->FontRecordOf(Font());
    UIString faceName = face ? UIString(face) : (current ? current->face : UIString(u""));
    int fontSize = size > 0 ? size : (current ? current->size : 12);
    bool b = bold || (current && current->bold && !face);
    bool u = underline || (current && current->underline && !face);
    bool i = italic || (current && current->italic && !face);
    if (HFONT match = manager_->MatchFont(faceName.c_str(), fontSize, b, u, i)) return match;
    HFONT made = manager_->RegisterFont(faceName.c_str(), fontSize, b, u, i);
    return made ? made : Font();
}

// Within a line the height only grows, so the tallest run, image or explicit height decides it.
void MarkupTextPainter::Grow(Line& line, int height) { line.height = std::max(line.height, height); }

// Example: a line of 30 with a 16-high font and no leading leaves 14 of room, so DT_VCENTER puts
// the text 7 below the line's top and DT_BOTTOM puts it 14 below.
int MarkupTextPainter::TextTop(const Line& line) {
    const TEXTMETRICW& tm = Metrics();
    int room = line.height - tm.tmHeight - tm.tmExternalLeading;
    if (format_ & DT_BOTTOM) return line.top + room;
    if (format_ & DT_VCENTER) return line.top + room / 2;
    return line.top;
}

// Spans from where the link started to the current x over the full line height; pieces beyond the
// caller's capacity are not recorded.
void MarkupTextPainter::CloseLinkPiece(const Line& line) {
    if (linkCount_ < maxLinks_) {
        links_[linkCount_] = RECT{state_.linkStart, line.top, x_, line.top + line.height};
        targets_[linkCount_] = state_.linkTarget;
        ++linkCount_;
    }
}

// The extent is measured and x_ advanced in both passes, so the measuring pass and the drawing
// pass place every run identically; the height includes the spacing of the innermost open
// paragraph.
void MarkupTextPainter::DrawRun(const char16_t* text, int count, Line& line, bool draw) {
    const TEXTMETRICW& tm = Metrics();
    Grow(line, tm.tmHeight + tm.tmExternalLeading + (state_.spacing.empty() ? 0 : state_.spacing.back()));
    HGDIOBJ old = SelectObject(dc_, Font());
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc_, WStr(text), count, &size);
    if (draw && !calculate_) {
        SetTextColor(dc_, ColorMath::ToColorRef(state_.colors.back()));
        int top = TextTop(line);
        if (state_.selected) {
            SetBkMode(dc_, OPAQUE);
            SetBkColor(dc_, ColorMath::ToColorRef(manager_->SelectionColor()));
        } else {
            SetBkMode(dc_, TRANSPARENT);
        }
        TextOutW(dc_, x_, top, WStr(text), count);
    }
    SelectObject(dc_, old);
    x_ += size.cx;
    widest_ = std::max(widest_, x_);
}

// Leaves p behind the tag. Setting lineBreak makes DoLine end the line; when an image or paragraph
// must start a new line, p is moved back to the tag so the next line reads it again.
bool MarkupTextPainter::HandleTag(const char16_t*& p, Line& line, bool draw, bool& lineBreak) {
    if (IsClosingTagAt(p)) {
        char16_t tag = p[2];
        p = SkipToCloser(p + 3);
        if (*p) ++p;
        switch (tag) {
            case u'a':
                if (state_.inLink) {
                    if (draw) CloseLinkPiece(line);
                    state_.inLink = false;
                    if (state_.colors.size() > 1) state_.colors.pop_back();
                    if (state_.fonts.size() > 1) state_.fonts.pop_back();
                }
                break;
            // All four tags pop the same font stack, so a mismatched closer pops whatever font is
            // on top; the bottom font is never popped.
            case u'b': case u'f': case u'u': case u'i': {
                bool wasItalic = manager_->FontRecordOf(Font()) && manager_->FontRecordOf(Font())->italic;
                if (state_.fonts.size() > 1) state_.fonts.pop_back();
                bool isItalic = manager_->FontRecordOf(Font()) && manager_->FontRecordOf(Font())->italic;
                // Only leaving italic adds room, found by comparing the font before and after the
                // pop.
                if (tag == u'i' && wasItalic && !isItalic) {
                    // An italic run leans into what follows: give it half a blank of room.
                    HGDIOBJ old = SelectObject(dc_, Font());
                    SIZE blank;
                    GetTextExtentPoint32W(dc_, L" ", 1, &blank);
                    SelectObject(dc_, old);
                    x_ += blank.cx / 2;
                }
                break;
            }
            case u'c':
                if (state_.colors.size() > 1) state_.colors.pop_back();
                break;
            case u'p':
                if (!state_.spacing.empty()) state_.spacing.pop_back();
                lineBreak = !single_;
                break;
            default:
                break;
        }
        return true;
    }
    // Opening tag: args runs from the first non-blank after the letter to the closer; "<f Arial 14
    // bold>" gives "Arial 14 bold".
    const char16_t* tagStart = p;
    char16_t tag = p[1];
    const char16_t* argStart = p + 2;
    while (*argStart == u' ') ++argStart;
    const char16_t* argEnd = SkipToCloser(argStart);
    UIString args(argStart, static_cast<size_t>(argEnd - argStart));
    p = *argEnd ? argEnd + 1 : argEnd;
    switch (tag) {
        case u'a': {
            state_.inLink = true;
            state_.linkStart = x_;
            state_.linkTarget = args;
            // A link whose target matches a hot rectangle from the previous paint gets the hover
            // colour.
            state_.colors.push_back(!hotTarget_.IsEmpty() && hotTarget_ == args ? manager_->LinkHoverColor()
                                                                                 : manager_->LinkColor());
            const FontRecord* current = manager_->FontRecordOf(Font());
            // An already underlined font is pushed again unchanged, so the closing tag can always
            // pop one entry.
            state_.fonts.push_back(current && current->underline ? Font() : Variant(false, true, false));
            break;
        }
        case u'b':
            state_.fonts.push_back(Variant(true, false, false));
            break;
        case u'u':
            state_.fonts.push_back(Variant(false, true, false));
            break;
        case u'c':
            state_.colors.push_back(AttributeText::ParseColor(args.c_str(), false));
            break;
        case u'f': {
            const char16_t* a = args.c_str();
            // A leading digit selects a font by index instead of by face.
            if (*a >= u'0' && *a <= u'9') {
                state_.fonts.push_back(manager_->FontAt(AttributeText::ToInt(a)));
                break;
            }
            const char16_t* faceEnd = a;
            while (*faceEnd && *faceEnd != u' ') ++faceEnd;
            UIString face(a, static_cast<size_t>(faceEnd - a));
            const char16_t* rest = faceEnd;
            // Face, then an optional size (10 by default), then style words found anywhere in the
            // rest without regard to case: "Arial 14 Bold Italic" gives Arial, size 14, bold and
            // italic.
            int size = 10;
            const char16_t* q = rest;
            long parsed = AttributeText::ParseLong(q);
            if (q != rest) size = static_cast<int>(parsed);
            std::u16string lower = rest;
            for (char16_t& c : lower) if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
            bool bold = lower.find(u"bold") != std::u16string::npos;
            bool underline = lower.find(u"underline") != std::u16string::npos;
            bool italic = lower.find(u"italic") != std::u16string::npos;
            HFONT font = manager_->MatchFont(face.c_str(), size, bold, underline, italic);
            if (!font) font = manager_->RegisterFont(face.c_str(), size, bold, underline, italic);
            state_.fonts.push_back(font ? font : Font());
            break;
        }
        case u'i': {
            if (args.IsEmpty()) {
                state_.fonts.push_back(Variant(false, false, true));
                break;
            }
            UIString name, type;
            int frames = 1, index = 0;
            std::u16string text = args.ToU16();
            // A spec with file=' or res=' goes through ImageSpec, and its last image gives name
            // and type. Otherwise the args read "name frames index": frames is at least 1 and an
            // out-of-range index falls back to 0, so "icons 4 2" draws the third of four frames.
            if (text.find(u"file='") != std::u16string::npos || text.find(u"res='") != std::u16string::npos) {
                IntRect none;
                std::vector<ImageDraw> images = ImageSpec::Parse(args.c_str(), nullptr, none);
                name = images.back().name;
                if (images.back().hasType) type = images.back().type;
            } else {
                const char16_t* a = args.c_str();
                const char16_t* nameEnd = a;
                while (*nameEnd && *nameEnd != u' ') ++nameEnd;
                name.Assign(a, static_cast<size_t>(nameEnd - a));
                const char16_t* q = nameEnd;
                frames = std::max(1, static_cast<int>(AttributeText::ParseLong(q)));
                index = static_cast<int>(AttributeText::ParseLong(q));
                if (index < 0 || index >= frames) index = 0;
            }
            const ImageRecord* image =
                manager_->FindOrLoadImage(name.c_str(), type.IsEmpty() ? nullptr : type.c_str(), 0);
            if (!image) break;
            int frameWidth = image->width / frames;
            // A frame that overflows wraps to the next line, except at the left edge or in
            // single-line mode.
            if (x_ + frameWidth > rect_.right && x_ > rect_.left && !single_) {
                lineBreak = true;
                p = tagStart;  // the image starts the next line
                return true;
            }
            Grow(line, image->height);
            if (draw && !calculate_) {
                // The frame is centred vertically in the line, but never placed above its top.
                int top = line.top + std::max(0, (line.height - image->height) / 2);
                RECT dest = {x_, top, x_ + frameWidth, top + image->height};
                RECT source = {frameWidth * index, 0, frameWidth * (index + 1), image->height};
                RECT none = {0, 0, 0, 0};
                SkinRenderer::BlitImage(dc_, static_cast<HBITMAP>(image->Handle()), dest, dest, source, none, image->hasAlpha, 255, false,
                                        false, false);
            }
            x_ += frameWidth;
            widest_ = std::max(widest_, x_);
            break;
        }
        case u'n':
            lineBreak = !single_;
            break;
        // A paragraph always starts at the left edge; its spacing, scaled to pixels, stays pushed
        // until the closing tag pops it and ends the line.
        case u'p':
            if (x_ > rect_.left && !single_) {
                lineBreak = true;
                p = tagStart;  // the paragraph opens the next line
                return true;
            }
            state_.spacing.push_back(manager_->Scale().Px(AttributeText::ToInt(args.c_str())));
            break;
        // Tags inside are not interpreted; the whole span is drawn as one run.
        case u'r': {
            // Everything up to the closing r tag is text.
            const char16_t* end = p;
            while (*end && !(IsClosingTagAt(end) && end[2] == u'r')) ++end;
            if (end > p) DrawRun(p, static_cast<int>(end - p), line, draw);
            p = end;
            break;
        }
        // Each tag toggles the selection background, so it needs no closing tag.
        case u's':
            state_.selected = !state_.selected;
            break;
        case u'x':
            x_ += manager_->Scale().Px(AttributeText::ToInt(args.c_str()));
            break;
        case u'y':
            // Sets the line's explicit height in scaled pixels and grows the line to at least
            // that.
            line.explicitHeight = manager_->Scale().Px(AttributeText::ToInt(args.c_str()));
            Grow(line, line.explicitHeight);
            break;
        default:
            break;
    }
    return true;
}

// Lays out one line from p and returns where the next line starts, or nullptr at the end of the
// text; in single-line mode newlines are skipped and never end the line.
const char16_t* MarkupTextPainter::DoLine(const char16_t* p, Line& line, bool draw) {
    x_ = rect_.left;
    while (*p) {
        if (*p == u'\n' || *p == u'\r') {
            if (*p == u'\r' && p[1] == u'\n') ++p;
            ++p;
            if (!single_) return p;
            continue;
        }
        if (char16_t escaped = EscapeAt(p)) {
            DrawRun(&escaped, 1, line, draw);
            p += 3;
            continue;
        }
        if (IsTagAt(p) || IsClosingTagAt(p)) {
            bool lineBreak = false;
            HandleTag(p, line, draw, lineBreak);
            if (lineBreak) return p;
            continue;
        }
        // A blank is its own run, so a line may end right after it once x_ reaches the right edge.
        if (*p == u' ') {
            DrawRun(p, 1, line, draw);
            ++p;
            if (!single_ && x_ >= rect_.right) return p;
            continue;
        }
        // A word runs up to a blank, a line break or an opener, so a tag can follow a word
        // directly.
        const char16_t* end = p;
        while (*end && *end != u' ' && *end != u'\n' && *end != u'\r' && !IsOpener(*end)) ++end;
        if (end == p) end = p + 1;  // a lone opener that starts no tag
        int count = static_cast<int>(end - p);
        HGDIOBJ old = SelectObject(dc_, Font());
        int fit = count;
        SIZE size;
        // fit receives how many units of the word fit in the width still free; a negative width is
        // clamped to 0.
        GetTextExtentExPointW(dc_, WStr(p), count, std::max(0, static_cast<int>(rect_.right - x_)), &fit, nullptr, &size);
        SelectObject(dc_, old);
        // In single-line mode without ellipsis the word is drawn whole even past the edge, where
        // the clip cuts it off.
        if (fit >= count || (single_ && !(format_ & DT_END_ELLIPSIS))) {
            DrawRun(p, count, line, draw);
            p = end;
            continue;
        }
        if (format_ & DT_END_ELLIPSIS) {
            // Example: with 7 units fitting, 5 are kept and "..." appended; the text after the cut
            // is skipped up to the next LF.
            int keep = std::max(0, fit - 2);
            std::u16string cut(p, static_cast<size_t>(keep));
            cut += u"...";
            DrawRun(cut.c_str(), static_cast<int>(cut.size()), line, draw);
            // The rest of this line is given up for the ellipsis.
            while (*end && *end != u'\n') ++end;
            return *end ? end + 1 : end;
        }
        int take = fit;
        // Breaks after the last non-word unit that fits: for "one-two" with 5 fitting, the hyphen
        // at 3 gives take 4, "one-".
        if (format_ & DT_WORDBREAK) {
            int lastBreak = -1;
            for (int i = 0; i < fit; ++i) if (!IsWordChar(p[i])) lastBreak = i;
            if (lastBreak >= 0) take = lastBreak + 1;
            else if (x_ > rect_.left) take = 0;  // the word goes to the next line whole
        }
        // At the left edge at least one unit is taken, so a word wider than the rectangle still
        // makes progress.
        if (take == 0 && x_ == rect_.left) take = std::max(1, fit);
        if (take > 0) DrawRun(p, take, line, draw);
        return p + take;
    }
    return nullptr;
}

// On entry linkCount is the capacity of links and targets; on return it is how many pieces were
// filled.
void MarkupTextPainter::Run(RECT& rect, const char16_t* text, RECT* links, UIString* targets, int& linkCount) {
    maxLinks_ = (links && targets) ? linkCount : 0;
    links_ = links;
    targets_ = targets;
    // The link under the mouse (from the rectangles of the previous paint) is drawn hot.
    POINT mouse = manager_->MousePosition();
    // When rectangles overlap the mouse, the last match gives the hot target.
    for (int i = 0; i < maxLinks_; ++i) {
        if (PtInRect(&links_[i], mouse)) hotTarget_ = targets_[i];
    }
    linkCount = 0;
    if (!text || !*text || IsRectEmpty(&rect)) return;
    std::unique_ptr<ClipScope> clip;
    if (!calculate_) clip = std::make_unique<ClipScope>(dc_, rect);

    rect_ = rect;
    // Centred or right-aligned single lines are measured first by a calc-rect copy without
    // alignment flags, then rect_ is shifted: width 200 and measured 120 with DT_CENTER shifts by
    // 40.
    if (single_ && !calculate_ && (format_ & (DT_VCENTER | DT_CENTER | DT_RIGHT))) {
        RECT measured = rect;
        int none = 0;
        MarkupTextPainter measure(dc_, manager_, color_, (format_ | DT_CALCRECT) & ~(DT_VCENTER | DT_CENTER | DT_RIGHT));
        measure.Run(measured, text, nullptr, nullptr, none);
        if (format_ & DT_VCENTER) OffsetRect(&rect_, 0, ((rect.bottom - rect.top) - (measured.bottom - measured.top)) / 2);
        if (format_ & DT_CENTER) OffsetRect(&rect_, ((rect.right - rect.left) - (measured.right - measured.left)) / 2, 0);
        else if (format_ & DT_RIGHT) OffsetRect(&rect_, (rect.right - rect.left) - (measured.right - measured.left), 0);
        // If the text is wider than the rectangle the shift is negative; this keeps the right edge
        // from moving left of the original.
        rect_.right = std::max(rect_.right, rect.right);
    }

    state_ = State();
    state_.fonts.push_back(manager_->DefaultFontRecord()->font);
    state_.colors.push_back(color_);
    widest_ = rect_.left;
    int y = rect_.top;
    int lastBottom = rect_.top;
    const char16_t* p = text;
    while (p && *p) {
        if (!calculate_ && y >= rect.bottom) break;
        Line line;
        line.top = y;
        // The measuring pass may push fonts, pop colours or add link pieces; restoring them makes
        // the drawing pass start from the same point.
        State saved = state_;
        int savedLinks = linkCount_;
        Line measured = line;
        DoLine(p, measured, false);
        state_ = saved;
        linkCount_ = savedLinks;
        line.height = measured.height;
        // A line with no runs, such as a blank line, still takes the current font's height.
        if (line.height == 0) line.height = Metrics().tmHeight + Metrics().tmExternalLeading;
        const char16_t* next = DoLine(p, line, true);
        // A link still open at the end of a line gets a rectangle for this line's piece and goes on
        // at the left edge of the next one.
        if (state_.inLink) {
            CloseLinkPiece(line);
            state_.linkStart = rect_.left;
        }
        y += line.height;
        lastBottom = y;
        // Stops when a line consumed nothing; a nullptr from DoLine ends the loop through the
        // condition above.
        if (next == p) break;  // nothing could be placed
        p = next;
    }
    linkCount = linkCount_;
    // Measuring: the bottom becomes the last line's bottom and the right edge shrinks to the
    // widest line, never growing.
    if (calculate_) {
        rect.bottom = lastBottom;
        if (widest_ < rect.right) rect.right = widest_;
    }
}

}  // namespace sky
