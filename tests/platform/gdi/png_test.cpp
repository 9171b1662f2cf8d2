#include "platform/gdi/png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace win::gdi {
namespace {

namespace fs = std::filesystem;

class Png : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gdi-png-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(Png, WrittenFileDecodesAtTheSurfaceSizeWithItsPixels) {
    Surface s(37, 21, 0x008080);
    s.at(0, 0) = 0xFF0000;
    s.at(36, 0) = 0x00FF00;
    s.at(0, 20) = 0x0000FF;
    s.at(36, 20) = 0x123456;
    s.at(18, 10) = 0xFFFFFF;
    ASSERT_TRUE(WritePng(s, path("shot.png").c_str()));
    Surface back;
    ASSERT_TRUE(ReadPng(path("shot.png").c_str(), &back));
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 21);
    EXPECT_EQ(back.pixels, s.pixels);
    EXPECT_FALSE(fs::exists(path("shot.png.part")));
}

// The writer's codes for runs, repeated rows and everything else, each read
// back by libpng: what it encodes must decode to the same pixels.
TEST_F(Png, EverySortOfRowDecodesToItsPixels) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::uint32_t (*pixel)(int x, int y);
    };
    const Case cases[] = {
        // A flat screen: runs far longer than one match, rows that repeat.
        {"flat", 1024, 40, [](int, int) { return 0x008080u; }},
        // Runs broken every few pixels, of lengths around the three-byte minimum.
        {"short runs", 301, 7,
         [](int x, int y) { return (x / (1 + (x + y) % 4)) % 2 ? 0xFFFFFFu : 0u; }},
        // No two neighbouring bytes alike, every row new.
        {"noise", 257, 33,
         [](int x, int y) {
             std::uint32_t v = static_cast<std::uint32_t>(x * 7919 + y * 104729);
             v ^= v << 13;
             v ^= v >> 17;
             return (v ^ v << 5) & 0xFFFFFFu;
         }},
        // Blocks of repeated rows between changed ones, as a window over a desktop.
        {"window", 640, 90,
         [](int x, int y) {
             return y >= 20 && y < 70 && x >= 100 && x < 400 ? (y % 13 == 0 ? 0x000080u : 0xFFFFFFu)
                                                             : 0x008080u;
         }},
        // A row too long to be reached a row back: repeats go as runs instead.
        {"wide", 11000, 3, [](int x, int) { return x < 5000 ? 0xC0C0C0u : 0x123456u; }},
        {"one pixel", 1, 1, [](int, int) { return 0xABCDEFu; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                s.at(x, y) = c.pixel(x, y);
        }
        ASSERT_TRUE(WritePng(s, path("case.png").c_str()));
        Surface back;
        ASSERT_TRUE(ReadPng(path("case.png").c_str(), &back));
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_TRUE(back.pixels == s.pixels);
    }
}

TEST_F(Png, FailureLeavesNoFileBehind) {
    Surface s(4, 4);
    EXPECT_FALSE(WritePng(s, path("missing/dir/shot.png").c_str()));
    EXPECT_FALSE(WritePng(Surface(), path("empty.png").c_str()));
    EXPECT_FALSE(fs::exists(path("empty.png")));
    EXPECT_FALSE(WritePng(s, nullptr));
}

TEST_F(Png, ReplacesAnExistingFileWhole) {
    {
        std::ofstream old(path("shot.png"));
        old << "not a png";
    }
    Surface s(3, 2, 0xABCDEF);
    ASSERT_TRUE(WritePng(s, path("shot.png").c_str()));
    Surface back;
    ASSERT_TRUE(ReadPng(path("shot.png").c_str(), &back));
    EXPECT_EQ(back.pixels, s.pixels);
}

TEST_F(Png, ReadRefusesWhatIsNotAPng) {
    {
        std::ofstream junk(path("junk.png"));
        junk << "\x89PNG but then garbage";
    }
    Surface out;
    EXPECT_FALSE(ReadPng(path("junk.png").c_str(), &out));
    EXPECT_FALSE(ReadPng(path("nothing.png").c_str(), &out));
}

}  // namespace
}  // namespace win::gdi
