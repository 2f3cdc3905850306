// Replacing a file's contents: a file that already holds the bytes stays the same file (no new
// file is written and flushed), a change puts a new file in place.
#include "base/FileAccess.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using sky::FileAccess;

namespace {
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(FileAccess, ReplacingWithTheSameBytesKeepsTheFileAndAChangeReplacesIt) {
    std::u16string folder = skytest::TempFolder();
    std::u16string path = folder + u"/config.txt";
    std::filesystem::path file(path), alias(folder + u"/alias.txt");
    // A second name for the file as it is now: it stops being the same file once one is put in place.
    for (const std::string& bytes : {std::string("demo\r\nabc\r\n\r\n1\r\n1"), std::string()}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(FileAccess::ReplaceContents(path, bytes));
        std::filesystem::remove(alias);
        std::filesystem::create_hard_link(file, alias);

        EXPECT_TRUE(FileAccess::ReplaceContents(path, bytes));
        EXPECT_TRUE(std::filesystem::equivalent(file, alias));
        EXPECT_EQ(Read(file), bytes);

        // Same length, other bytes; then other length.
        std::string changed = bytes.empty() ? "x" : "X" + bytes.substr(1);
        EXPECT_TRUE(FileAccess::ReplaceContents(path, changed));
        EXPECT_FALSE(std::filesystem::equivalent(file, alias));
        EXPECT_EQ(Read(file), changed);
        EXPECT_EQ(Read(alias), bytes);
        ASSERT_TRUE(FileAccess::ReplaceContents(path, bytes + "!"));
        EXPECT_EQ(Read(file), bytes + "!");
    }
}
