// `cmake --install` of this build into a scratch prefix: the program, its
// desktop entry and its icons land in the standard places, the icons are
// icon 202 pixel for pixel (transparency kept), and the installed program
// runs: headless, on gophernicus, driven by a script.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/xpm.h"
#include "tests/e2e/child_process.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/integration/servers/served_tree.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace servers {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kRunLimit{120};

// Decodes in libpng's two steps: the first reads the header and gives the size, the second fills
// the buffer. Setting the format in between makes libpng convert whatever kind of PNG it finds to
// four bytes a pixel, in the order red, green, blue, alpha. Width and height are set even when the
// second step then fails.
bool ReadRgba(const fs::path& path, int* width, int* height, std::vector<png_byte>* rgba) {
    png_image image;
    // libpng expects the structure zeroed, with only the version filled in, before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    // The size depends on the format, so it can be computed only after that is set: 32 x 32 pixels
    // in RGBA take 4096 bytes.
    rgba->resize(PNG_IMAGE_SIZE(image));
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    // A row stride of 0 means rows packed without gaps, which the pixel index in the icon test
    // relies on. No background colour is given, as the alpha channel is kept.
    const bool ok = png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// Each test installs anew into its own prefix, so none can pass on files another one left.
class Install : public testing::Test {
  protected:
    void SetUp() override {
        prefix_ = fs::path(home_.path()) / "prefix";
        const e2e::ChildResult run = e2e::RunChild(
            {TUNNELIX_CMAKE, "--install", TUNNELIX_BINARY_DIR, "--prefix", prefix_.string()},
            e2e::CurrentEnvironment(), kRunLimit);
        // A fatal failure in SetUp keeps the test body from running, so no test looks into a
        // prefix that was not filled.
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    ScratchDirectory home_;
    fs::path prefix_;
};

TEST_F(Install, PutsTheProgramAndItsDesktopEntryInTheStandardPlaces) {
    const fs::path program = prefix_ / "bin" / "tunnelix";
    ASSERT_TRUE(fs::exists(program));
    // Asks whether this user may execute the file, which its existence alone does not show.
    EXPECT_EQ(::access(program.c_str(), X_OK), 0);
    const fs::path entryPath = prefix_ / "share/applications/tunnelix.desktop";
    // The entry is searched as one string. Each expected line carries its newline, so a line with
    // something added at its end does not match; the order of the lines is left open.
    const std::string entry = ScratchDirectory::Read(entryPath.string());
    // The URL handler: xdg-open and browsers hand gopher:// links to %u.
    for (const char* line :
         {"[Desktop Entry]\n", "Type=Application\n", "Name=Tunnelix\n", "Exec=tunnelix %u\n",
          "Icon=tunnelix\n", "Terminal=false\n", "MimeType=x-scheme-handler/gopher;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line << entry;
    // Warnings do not change the validator's exit code, which is why its output is compared as
    // well.
    const e2e::ChildResult validation = e2e::RunChild({"desktop-file-validate", entryPath.string()},
                                                      e2e::CurrentEnvironment(), kRunLimit);
    EXPECT_EQ(validation.exitCode, 0) << validation.output;
    EXPECT_EQ(validation.output, "") << "no warnings either";
    EXPECT_TRUE(fs::exists(prefix_ / "share/doc/tunnelix/README.md"));
}

TEST_F(Install, TheIconsAreIcon202MagnifiedWithItsTransparency) {
    win::res::XpmImage icon;
    win::res::XpmError error;
    ASSERT_TRUE(win::res::ParseXpm(
        ScratchDirectory::Read(TUNNELIX_SOURCE_DIR "/resources/icons/202-program-gopher.xpm"),
        &icon, &error))
        << error.message;
    for (int size : {32, 64, 128}) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        int width = 0;
        int height = 0;
        std::vector<png_byte> rgba;
        ASSERT_TRUE(ReadRgba(prefix_ / "share/icons/hicolor" / name / "apps/tunnelix.png", &width,
                             &height, &rgba));
        ASSERT_EQ(width, size);
        ASSERT_EQ(height, size);
        // Each icon pixel becomes a square of factor x factor pixels. For an icon 32 pixels wide
        // the factors are 1, 2 and 4, and at size 128 column 13 of the PNG comes from column 13 /
        // 4 = 3 of the icon.
        const int factor = size / icon.width;
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t want =
                    icon.argb[static_cast<std::size_t>(y / factor) * icon.width + x / factor];
                // The PNG is a row of bytes and the icon holds packed values with alpha on top, so
                // the four bytes are put together first: 12 34 56 FF becomes 0xFF123456.
                const png_byte* got = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                const std::uint32_t pixel = (static_cast<std::uint32_t>(got[3]) << 24) |
                                            (got[0] << 16) | (got[1] << 8) | got[2];
                // Where the PNG is fully transparent its colour bytes do not count, but the icon's
                // pixel must be 0. Anywhere else colour and alpha must both agree.
                mismatches += got[3] == 0 ? want != 0 : pixel != want;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Byte 3 is the alpha of the top left pixel. The comparison above would also hold if both
        // pictures were opaque throughout.
        EXPECT_EQ(rgba[3], 0) << "the corner is transparent";
    }
}

TEST_F(Install, TheInstalledProgramBrowsesARealServer) {
    ServedTree tree;
    ASSERT_TRUE(tree.ready());
    GopherServerProcess server(tree.root().string());
    ASSERT_TRUE(server.running()) << server.error();
    const std::string script = home_.path() + "/walk.script";
    // The waits keep the keys in step with the server: Ctrl+B must not be pressed before the
    // Documents page is there.
    ScratchDirectory::Write(script,
                            "wait-window \"Burrow\"\n"
                            "key Down Down Down Enter\n"
                            "wait-window \"Documents\"\n"
                            "key Ctrl+B\n"
                            "wait-window \"Burrow\"\n"
                            "close\n");
    e2e::Environment env = e2e::CurrentEnvironment();
    env.erase("TUNNELIX_HEADLESS");
    env["TUNNELIX_HOST"] = "headless";
    env["TUNNELIX_SCRIPT"] = script;
    env["HOME"] = home_.path();
    env["XDG_CONFIG_HOME"] = home_.path() + "/config";
    const e2e::ChildResult run =
        e2e::RunChild({(prefix_ / "bin/tunnelix").string(), "-NBurrow", "-H127.0.0.1",
                       "-P" + std::to_string(server.port())},
                      env, kRunLimit);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The settings went into the scratch configuration directory named above.
    EXPECT_TRUE(fs::exists(home_.inConfig("tunnelix.ini")));
}

// What the dynamic loader reports of a run of the installed program.
e2e::ChildResult RunTracingLibraries(const fs::path& program, const std::string& home,
                                     const std::string& host, const std::string& script) {
    e2e::Environment env = e2e::CurrentEnvironment();
    env.erase("TUNNELIX_HEADLESS");
    // Without these two the run has no desktop to reach, even when the tests are started from one.
    env.erase("DISPLAY");
    env.erase("WAYLAND_DISPLAY");
    env["TUNNELIX_HOST"] = host;
    env["TUNNELIX_SCRIPT"] = script;
    env["HOME"] = home;
    env["XDG_CONFIG_HOME"] = home + "/config";
    // Makes the glibc loader write each library it searches for, and the paths it tries, to
    // standard error. The test below looks for names in that text.
    env["LD_DEBUG"] = "libs";
    // No video driver of that name: SDL2 starts and then fails, every time.
    env["SDL_VIDEODRIVER"] = "none-such";
    return e2e::RunChild({program.string()}, env, kRunLimit);
}

// The same program and script run twice, and only the host's name differs. A program linked
// against SDL2 would have the loader search for it at every start, so the headless run passes only
// if SDL2 is loaded on demand.
TEST_F(Install, AHeadlessRunNeverLoadsSdl2ButAWindowRunFindsItsModule) {
    const std::string script = home_.path() + "/close.script";
    ScratchDirectory::Write(script, "idle\nclose\n");
    const fs::path program = prefix_ / "bin/tunnelix";

    const e2e::ChildResult headless =
        RunTracingLibraries(program, home_.path(), "headless", script);
    ASSERT_FALSE(headless.timedOut) << headless.output;
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_EQ(headless.output.find("libSDL2"), std::string::npos) << headless.output;

    // The window cannot open, but only after the installed module and SDL2
    // were loaded.
    const e2e::ChildResult window = RunTracingLibraries(program, home_.path(), "sdl2", script);
    ASSERT_FALSE(window.timedOut) << window.output;
    // The exit code and the message together show that the program got past loading and reported
    // the missing window itself.
    EXPECT_EQ(window.exitCode, 1) << window.output;
    EXPECT_NE(window.output.find("tunnelix: cannot open a window"), std::string::npos)
        << window.output;
    EXPECT_NE(window.output.find("tunnelix/tunnelix-sdl2.so"), std::string::npos) << window.output;
    EXPECT_NE(window.output.find("find library=libSDL2"), std::string::npos) << window.output;
}

}  // namespace
}  // namespace servers
