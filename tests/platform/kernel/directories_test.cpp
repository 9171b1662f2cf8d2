// Where the settings and the downloads live.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace {

// Asks for the settings and download directories and compares the answers with paths under a
// scratch directory, while the tests change XDG_CONFIG_HOME and XDG_DOWNLOAD_DIR between calls.
// The two helpers also check that a successful call returns the length without the terminator.
// Asking for a directory creates it, which the tests confirm on disk after the call.
std::string WindowsDirectory() {
    char path[512];
    win::UINT length = win::GetWindowsDirectory(path, sizeof path);
    EXPECT_EQ(length, std::string(path).size());
    return path;
}

std::string DownloadDirectory() {
    char path[512];
    win::UINT length = win::GetDownloadDirectory(path, sizeof path);
    EXPECT_EQ(length, std::string(path).size());
    return path;
}

TEST(Directories, ConfigurationHomeIsUsedAndCreated) {
    ScratchDirectory scratch;
    EXPECT_EQ(WindowsDirectory(), scratch.path() + "/config/tunnelix");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() + "/config/tunnelix"));
}

TEST(Directories, WithoutAnAbsoluteConfigurationHomeTheHomeDotConfigIsUsed) {
    ScratchDirectory scratch;
    // A relative path and an empty value are both treated like an unset variable, which is tried
    // last.
    for (const char* value : {"relative/dir", ""}) {
        setenv("XDG_CONFIG_HOME", value, 1);
        EXPECT_EQ(WindowsDirectory(), scratch.path() + "/.config/tunnelix") << value;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(WindowsDirectory(), scratch.path() + "/.config/tunnelix");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() + "/.config/tunnelix"));
}

TEST(Directories, DownloadDirectoryComesFromTheEnvironmentElseHomeDownloads) {
    ScratchDirectory scratch;
    // The slash at the end is dropped from the answer, so callers can append "/name" to it.
    setenv("XDG_DOWNLOAD_DIR", (scratch.path() + "/my/downloads/").c_str(), 1);
    EXPECT_EQ(DownloadDirectory(), scratch.path() + "/my/downloads");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() + "/my/downloads"));
    unsetenv("XDG_DOWNLOAD_DIR");
    EXPECT_EQ(DownloadDirectory(), scratch.path() + "/Downloads");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() + "/Downloads"));
}

TEST(Directories, ATooSmallBufferGetsNothingAndTheSizeNeeded) {
    ScratchDirectory scratch;
    std::string expected = scratch.path() + "/config/tunnelix";
    // The old content shows that a failing call empties the buffer. Here the result counts the
    // terminator, hence the + 1, while a successful call leaves it out.
    char path[8] = "junk";
    EXPECT_EQ(win::GetWindowsDirectory(path, sizeof path), expected.size() + 1);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(win::GetWindowsDirectory(nullptr, 0), expected.size() + 1);
}

TEST(Directories, ProfileFilesNamedBareLiveInTheWindowsDirectory) {
    ScratchDirectory scratch;
    win::WritePrivateProfileString("S", "k", "v", "placed.ini");
    // Three nulls flush the file; until then the value is only in the cache.
    win::WritePrivateProfileString(nullptr, nullptr, nullptr, "placed.ini");
    EXPECT_EQ(ScratchDirectory::Read(scratch.inConfig("placed.ini")), "[S]\nk=v\n");
}

}  // namespace
