// Replays the fuzz corpus through the same entry the fuzz target uses.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentTestSupport.h"

namespace fs = std::filesystem;

TEST(ContentFuzzReplay, EveryCorpusInputLoadsOrFailsCleanly) {
    contenttest::FixtureRoot root;
    // Two steps up from tests/fixtures/content is tests, so the corpus is tests/fuzz/corpus.
    fs::path corpus = fs::path(contenttest::fixtures()).parent_path().parent_path() / "fuzz/corpus";
    int n = 0;
    for (auto& e : fs::directory_iterator(corpus)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().filename().string());
        // The result is not compared: an input passes when the call returns, whether the bytes
        // load or not.
        engine::checkContentBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size());
        ++n;
    }
    // Without a minimum count, an empty corpus folder would pass.
    EXPECT_GE(n, 5);
}
