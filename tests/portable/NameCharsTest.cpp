/*
 * Checks NameChars::IsNameChar against a table of UTF-16 code units: ASCII letters, digits,
 * underscore and colon, accented, CJK, Hangul and fullwidth letters, digits of other scripts,
 * punctuation and spaces, and lone surrogates and U+FFFF.
 */
#include "ui/core/NameChars.h"

#include <gtest/gtest.h>

using sky::NameChars;

// The same answers on Windows and natively, whatever the C library's locale says.
TEST(NameChars, LettersDigitsUnderscoreAndColon) {
    struct Case {
        char16_t c;
        bool name;
    } cases[] = {
        {u'a', true},     {u'Z', true},     {u'0', true},     {u'9', true},     {u'_', true},
        {u':', true},     {u'-', false},    {u'.', false},    {u'=', false},    {u'"', false},
        {u'>', false},    {u'/', false},    {u' ', false},    {u'\0', false},   {u'é', true},
        {u'×', false},    {u'²', true},     {u'µ', true},     {u'中', true},    {u'龥', true},
        {u'〇', true},    {u'あ', true},    {u'ー', true},    {u'한', true},    {u'Ж', true},
        {u'٣', true},     {u'、', false},   {u'。', false},   {u'\u3000', false}, {u'（', false},
        {u'Ａ', true},    {u'０', true},    {0xD800, false},  {0xDFFF, false},  {0xFFFF, false},
    };
    // The code unit is printed in hex, so a failure names the character by number.
    for (const Case& c : cases) EXPECT_EQ(NameChars::IsNameChar(c.c), c.name) << std::hex << int(c.c);
}
