/*
 * Each call covers a whole sibling chain through NextSibling, and nesting comes from recursing on
 * FirstChild, so bracket depth in the output matches tree depth.
 */
#pragma once
// Writes a parsed element tree as one compact line, for tests:
//   Window{size=331,168}[Font{name=x},VerticalLayout]
#include "ui/core/MarkupCursor.h"

#include <string>

namespace skytest {

inline std::u16string Dump(const sky::MarkupCursor& first) {
    std::u16string out;
    for (sky::MarkupCursor e = first; e.IsValid(); e = e.NextSibling()) {
        // out is empty only before the first sibling of this call, so commas fall between siblings
        // and never lead.
        if (!out.empty()) out += u",";
        out += e.ElementName();
        if (e.HasAttributes()) {
            out += u"{";
            for (int i = 0; i < e.AttributeCount(); ++i) {
                if (i) out += u" ";
                out += std::u16string(e.AttributeName(i)) + u"=" + e.AttributeValue(i);
            }
            out += u"}";
        }
        if (e.HasChildren()) out += u"[" + Dump(e.FirstChild()) + u"]";
    }
    return out;
}

}  // namespace skytest
