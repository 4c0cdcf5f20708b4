// The generator gives the same bytes on every run, so builds do not churn and tests of the data
// see what every other machine sees.
#include "GameFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace gamefolder;

TEST(Assetgen, ASecondRunWritesTheSameBytes) {
    TempDir temp;
    const std::string command =
        "'" + AssetgenPath() + "' '" + temp.File("game") + "' '" + temp.File("branding") + "' '" + DataDir() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const struct {
        std::string fresh, built;
    } folders[] = {{temp.File("game"), GameDir()}, {temp.File("branding"), BrandingDir()}};
    size_t compared = 0;
    for (const auto& folder : folders)
        for (const std::string& file : ListFiles(folder.fresh)) {
            EXPECT_TRUE(ReadAll(folder.fresh + "/" + file) == ReadAll(folder.built + "/" + file)) << file << " differs";
            ++compared;
        }
    EXPECT_GE(compared, 30u);
}
