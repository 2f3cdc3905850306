/*
 * Formats a part's offsets from the control origin as "dest='l,t,r,b'" and widens each char to
 * char16_t. Example: part 110,20,130,40 at origin 100,10 gives dest='10,10,30,30'.
 */
#include "ui/controls/StateImage.h"

#include <cstdio>

namespace sky {

UIString DestModifier(const RECT& part, POINT origin) {
    char text[80];
    std::snprintf(text, sizeof text, "dest='%ld,%ld,%ld,%ld'", static_cast<long>(part.left - origin.x),
                  static_cast<long>(part.top - origin.y), static_cast<long>(part.right - origin.x),
                  static_cast<long>(part.bottom - origin.y));
    UIString result;
    for (const char* p = text; *p; ++p) result += static_cast<char16_t>(*p);
    return result;
}

}  // namespace sky
