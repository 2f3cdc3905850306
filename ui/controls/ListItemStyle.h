#pragma once
// How the items of a list owner look: one record, set through the owner's "item..." attributes,
// styles all its items.
#include "ui/core/UIString.h"

#include <windows.h>

namespace sky {

struct ListItemStyle {
    int columnCount = 0;
    RECT columns[32] = {};
    int font = -1;
    UINT textStyle = DT_VCENTER;
    RECT textPadding = {0, 0, 0, 0};
    DWORD textColor = 0xFF000000;
    DWORD bkColor = 0;
    UIString bkImage;
    bool altBk = false;
    DWORD selectedTextColor = 0xFF000000;
    DWORD selectedBkColor = 0xFFC1E3FF;
    UIString selectedImage;
    DWORD hotTextColor = 0xFF000000;
    DWORD hotBkColor = 0xFFE9F5FF;
    UIString hotImage;
    DWORD disabledTextColor = 0xFFCCCCCC;
    DWORD disabledBkColor = 0xFFFFFFFF;
    UIString disabledImage;
    DWORD lineColor = 0;
    bool showHtml = false;
    bool multiExpand = false;
};

}  // namespace sky
