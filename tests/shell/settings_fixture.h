// Each test starts from a fresh home directory and empty settings and bookmarks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/bookmarks.h"
#include "shell/settings.h"
#include "tests/platform/kernel/scratch_directory.h"
#include "tests/support/program_state.h"

class SettingsTest : public testing::Test {
  protected:
    // The desktop given to the placement read. The default window that the load tests expect, 512
    // by 384, is half of it each way.
    static constexpr win::RECT kDesktop{0, 0, 1024, 768};

    // The lists are released while the program state still points to them; the reset comes last.
    // After a restart() this runs again at the end of the test, so it must also cope with a state
    // in which nothing has been loaded.
    void TearDown() override {
        ReleaseAssociationList(Settings.Associations);
        ReleaseBookmarks();
        ResetProgramState();
    }

    std::string settingsPath() const { return scratch_.inConfig(kSettingsFile); }
    std::string bookmarkPath() const { return scratch_.inConfig(kBookmarkFile); }
    void writeSettings(const std::string& text) const {
        ScratchDirectory::Write(settingsPath(), text);
    }
    void writeBookmarks(const std::string& text) const {
        ScratchDirectory::Write(bookmarkPath(), text);
    }
    std::string settingsOnDisk() const { return ScratchDirectory::Read(settingsPath()); }
    std::string bookmarksOnDisk() const { return ScratchDirectory::Read(bookmarkPath()); }

    // A new run of the program: nothing survives but the files.
    void restart() { TearDown(); }
    // Reads the placement first and the rest second; tests that check both parts go through here.
    void loadFileSettings() {
        ReadPlacementSettings(kDesktop);
        ReadRemainingSettings();
    }

    // Belongs to the fixture object, so the files outlive restart() and go only with the test
    // itself.
    ScratchDirectory scratch_;
};
