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
