// The packaged terms are checked against the digest the build wrote beside them: a copy cut
// short or changed is refused whole, never loaded with half its texts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "game/config/DataFolder.h"
#include "game/core/GameLocalization.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    // Binary mode keeps the bytes as they are, since the digest depends on the exact content.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ShippedTerms, ACopyThatDoesNotMatchItsDigestIsRefusedWhole) {
    // The refusals log errors on purpose, so they are kept off stderr until the end of the test.
    eng::Log::SetStderr(false);
    const fs::path shipped = ResourcesFolder() / "terms.csv";
    {
        // The untouched file must load, or the refusals below would prove nothing about the
        // changes made to it.
        eng::Localization whole;
        eng::LogCapture log;
        ASSERT_TRUE(GameLocalization::LoadShippedTerms(whole, shipped));
        EXPECT_FALSE(whole.Languages().empty());
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    }
    const std::string text = Slurp(shipped), digest = Slurp(fs::path(shipped.string() + ".md5"));
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> digest;
        const char* says;
    };
    std::string flipped = text;
    // One bit changes and the length stays the same, so a check of the size alone would accept
    // this copy.
    flipped[flipped.size() / 3] ^= 0x01;
    const Case cases[] = {
        {"half", text.substr(0, text.size() / 2), digest, "does not match its digest"},
        {"a flipped bit", flipped, digest, "does not match its digest"},
        {"no digest", text, std::nullopt, "digest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the "no digest" case can't find a digest written for an
        // earlier one.
        test::TempDir dir;
        const fs::path file = dir.path() / "terms.csv";
        std::ofstream(file, std::ios::binary) << c.text;
        if (c.digest) std::ofstream(dir.path() / "terms.csv.md5", std::ios::binary) << *c.digest;
        eng::Localization loc;
        eng::LogCapture log;
        EXPECT_FALSE(GameLocalization::LoadShippedTerms(loc, file));
        EXPECT_TRUE(loc.Languages().empty()) << "nothing of it is loaded";
        // The error has to name both the refused file and the reason.
        EXPECT_TRUE(log.Contains(file.string(), eng::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.says, eng::LogLevel::Error));
    }
    eng::Log::SetStderr(true);
}

}  // namespace
