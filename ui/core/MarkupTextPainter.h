#pragma once
// Lays out and draws text with inline tags line by line: each line is measured first (to learn its
// height), then drawn from the state saved at its start.
#include "ui/core/UIString.h"

#include <vector>

#include <windows.h>

namespace sky {

class WindowManager;

class MarkupTextPainter {
public:
    MarkupTextPainter(HDC dc, WindowManager* manager, DWORD color, UINT format);
    // Runs over text inside rect; see SkinRenderer::PaintMarkupText.
    void Run(RECT& rect, const char16_t* text, RECT* links, UIString* targets, int& linkCount);

private:
    struct State {
        std::vector<HFONT> fonts;
        std::vector<DWORD> colors;
        std::vector<int> spacing;
        bool selected = false;
        bool inLink = false;
        int linkStart = 0;
        UIString linkTarget;
    };
    struct Line {
        int top = 0;
        int height = 0;
        int explicitHeight = 0;
    };

    // Processes one line from p. When drawing, paints and records link pieces. Returns where the
    // next line starts (nullptr at the end of the text).
    const char16_t* DoLine(const char16_t* p, Line& line, bool draw);
    void DrawRun(const char16_t* text, int count, Line& line, bool draw);
    bool HandleTag(const char16_t*& p, Line& line, bool draw, bool& lineBreak);
    void Grow(Line& line, int height);
    HFONT Font() const { return state_.fonts.back(); }
    HFONT Variant(bool bold, bool underline, bool italic, const char16_t* face = nullptr, int size = 0);
    const TEXTMETRICW& Metrics();
    void CloseLinkPiece(const Line& line);
    int TextTop(const Line& line);

    HDC dc_;
    WindowManager* manager_;
    DWORD color_;
    UINT format_;
    bool calculate_;
    bool single_;
    RECT rect_ = {};
    int x_ = 0;
    int widest_ = 0;
    State state_;
    RECT* links_ = nullptr;
    UIString* targets_ = nullptr;
    int maxLinks_ = 0;
    int linkCount_ = 0;
    int hotLink_ = -1;
    UIString hotTarget_;
    TEXTMETRICW metrics_ = {};
    HFONT metricsFont_ = nullptr;
};

}  // namespace sky
