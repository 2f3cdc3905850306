/*
 * Formats a problem as one line of text, with line and column only when the problem has a place.
 */
#include "ui/core/LayoutProblem.h"

namespace sky {

namespace {
// Digits are prepended one at a time; the do-while still yields "0" for 0.
std::u16string Number(uint32_t n) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}
}  // namespace

std::u16string LayoutProblem::Text() const {
    if (line == 0) return file + u": " + message;
    return file + u":" + Number(line) + u":" + Number(column) + u": " + message;
}

}  // namespace sky
