/*
 * Writes small files into a temporary directory and reads them back through eng::ReadFileBytes and
 * eng::ReadFileText. Success is told by the returned value testing true, and the reason for a
 * failure arrives in the caller's error string. Options passed with the call set a size limit and
 * a progress callback.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/FileRead.h"
#include "tests/support/TempDir.h"

namespace {

TEST(FileRead, ReadsTheWholeFileOrSaysWhyNot) {
    test::TempDir dir;
    const std::string text(300 * 1024, 'x');  // more than one read chunk
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before it is read. Binary mode keeps the line feed from being translated.
    std::ofstream(dir.path() / "big.txt", std::ios::binary) << text << "\n\xe4\xb8\xad";
    std::ofstream(dir.path() / "empty.txt", std::ios::binary).flush();

    std::string error;
    const auto whole = eng::ReadFileText(dir.path() / "big.txt", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(*whole, text + "\n\xe4\xb8\xad") << "bytes unchanged";
    const auto bytes = eng::ReadFileBytes(dir.path() / "empty.txt", error);
    // An empty file is a success that holds no bytes, which is different from a failed read.
    ASSERT_TRUE(bytes) << error;
    EXPECT_TRUE(bytes->empty());

    struct Case {
        std::filesystem::path path;
        std::size_t maxBytes;
        std::string error;
    };
    for (const Case& c : {Case{dir.path() / "absent.txt", SIZE_MAX, "no such file"},
                          Case{dir.path(), SIZE_MAX, "not a regular file"},
                          Case{dir.path() / "big.txt", 1024, "larger than 1024 bytes"}}) {
        SCOPED_TRACE(c.path.string());
        // Clearing the string keeps a message from the previous case from passing for this one.
        error.clear();
        eng::FileReadOptions options;
        // The big file has 307200 + 1 + 3 = 307204 bytes, well over the limit of 1024 used in the
        // last case.
        options.maxBytes = c.maxBytes;
        EXPECT_FALSE(eng::ReadFileBytes(c.path, error, options));
        EXPECT_EQ(error, c.error);
    }
}

TEST(FileRead, ReportsProgressUpToTheSize) {
    test::TempDir dir;
    std::ofstream(dir.path() / "f.bin", std::ios::binary) << std::string(600 * 1024, 'y');
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    eng::FileReadOptions options;
    options.progress = [&](std::size_t done, std::size_t total) { seen.emplace_back(done, total); };
    std::string error;
    ASSERT_TRUE(eng::ReadFileBytes(dir.path() / "f.bin", error, options));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(std::size_t{600 * 1024}, std::size_t{600 * 1024}));
    // Each report must be strictly larger than the one before, so a repeated count fails too; the
    // last one equals the total of 614400 bytes.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);
}

}  // namespace
