/*
 * Fills a temporary directory step by step and checks that a missing directory, an empty one and a
 * lone card node do not count as a render device.
 */
#include "platform/presenter/render_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace win::presenter {
namespace {

namespace fs = std::filesystem;

TEST(HasRenderDevice, LooksForARenderNodeOnly) {
    std::string pattern = (fs::temp_directory_path() / "dri-XXXXXX").string();
    // mkdtemp writes the final name into pattern itself, so dri can only be taken from it
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dri = pattern;
    EXPECT_FALSE(HasRenderDevice((dri / "missing").c_str()));
    EXPECT_FALSE(HasRenderDevice(dri.c_str()));
    std::ofstream(dri / "card0") << "";
    EXPECT_FALSE(HasRenderDevice(dri.c_str())) << "a display node alone is not for rendering";
    std::ofstream(dri / "renderD128") << "";
    EXPECT_TRUE(HasRenderDevice(dri.c_str()));
    fs::remove_all(dri);
}

}  // namespace
}  // namespace win::presenter
