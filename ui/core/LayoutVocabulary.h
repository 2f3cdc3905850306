#pragma once
// What the layout builder and the controls read from a layout: the elements, and for each element
// the attributes that some class along its control's base classes reads, with the form of their
// values. The layout checker judges layouts by it. It mirrors the controls' SetAttribute functions
// and the builder's own elements; LayoutVocabularyTest compares it with their sources.
#include <cstddef>

namespace sky {

class LayoutVocabulary {
public:
    enum class Kind {
        kText,        // any text
        kInt,         // a decimal number
        kBool,        // "true" or "false" (anything but "true" reads as false)
        kColor,       // hexadecimal, an optional leading "#"
        kNumbers,     // exactly count decimal numbers, one separator character between them
        kNumbersMin,  // at least count numbers (further ones are ignored)
        kImage,       // an image description: a bare file name or key='value' pairs
        kFont,        // the number of a font registered by the layout
        kAlign,       // words among left, center, right, top, bottom
        kAttributes,  // a name="value" list for the class named in `of`
        kImageFile,   // a skin file name of an image
        kLayoutFile,  // a skin file name of a layout
        kClassName,   // an element name (or VScrollBar, HScrollBar) that class defaults apply to
        kAnyValue,    // read as present, whatever the value
    };

    struct Attribute {
        const char16_t* name;
        Kind kind;
        int count;           // for kNumbers and kNumbersMin
        const char16_t* of;  // for kAttributes: the class the list applies to
    };

    enum class Role { kControl, kWindow, kResource, kInclude, kUnknown };

    // What the builder does with an element of that name.
    static Role RoleOf(const char16_t* element);
    // The rule for an attribute of an element (or of a class named by Default and the scroll bar
    // styles: VScrollBar, HScrollBar), or none when nothing reads it.
    static const Attribute* Find(const char16_t* element, const char16_t* attribute);
    // Whether class defaults for that name are ever looked up.
    static bool HasDefaults(const char16_t* name);
    // Every attribute of one class, without its base classes' (for the comparison with the sources).
    static const Attribute* OwnAttributes(const char16_t* className, size_t& count);
};

}  // namespace sky
