#pragma once
// Writes a skin layout of an exact size in the vocabulary of the dialogs' layouts (every element
// and attribute the five skin layouts use): a Window with fonts and class defaults, then nested
// layouts of labels, texts, buttons, edits, combos and progress bars with their usual attributes,
// Chinese texts, entities and comments.
#include <cstddef>
#include <string>

namespace skybench {

class LayoutGenerator {
public:
    static std::string Generate(size_t size);
};

}  // namespace skybench
