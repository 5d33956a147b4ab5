// The test picture tool draws its screen and writes it as a PNG.
#include "ink.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

TEST(TestPicture, WritesAFullScreenPng) {
    const std::string path = (test_temp::fresh_dir("testpicture") / "testpicture.png").string();
    const std::string command = std::string("\"") + TESTPICTURE + "\" \"" + path + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    sim::Screen screen;
    int w = 0, h = 0;
    ASSERT_TRUE(sim::read_png(path, screen, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const std::set<uint8_t> colours(screen.begin(), screen.end());
    EXPECT_EQ(colours.size(), 16u); // every colour appears, in the swatches at least
}

} // namespace
