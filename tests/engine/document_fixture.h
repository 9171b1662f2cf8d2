// A fixture for document retrieval: the stand-in main window and status bar,
// a download directory and settings in a temporary directory, associations
// of the test's choosing, and a recording program in place of the viewers
// and the terminal, which writes each start's arguments to a file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gopher/gopher_item.h"
#include "gopher/save_mode.h"
#include "platform/automation/driver.h"
#include "platform/presenter/headless_host.h"
#include "tests/engine/engine_windows.h"

class DocumentTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void UseAssociation(const char* extension, char type, const char* command, int execute = 1);

    GopherItem Item(char type, std::string display, std::uint16_t port,
                    std::string selector = "/doc", std::string host = "localhost");

    // GopherTransaction in mode 0 on a scratch copy, as the shell calls it.
    void Open(const GopherItem& item, SaveMode save = SaveMode::View);
    // The same while an automation script acts on the dialogs it opens.
    void OpenWhile(const GopherItem& item, SaveMode save,
                   win::automation::Driver::ScriptBody script);

    // The arguments of each start of the recording program so far, in order.
    std::vector<std::vector<std::string>> Launches() const;
    // Waits until there are at least n starts; their arguments.
    std::vector<std::vector<std::string>> WaitForLaunches(std::size_t n) const;

    std::vector<int> StatusIds() const { return windows_.statusIds(); }
    std::string Downloads() const { return (root_ / "dl").string(); }
    std::filesystem::path Root() const { return root_; }

    EngineWindows windows_;

  private:
    std::filesystem::path root_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Bytes of every value 0 to 255, CR LF pairs and dots at line starts among them.
std::string BinaryBytes(std::size_t size);

// ---- Script thread ----------------------------------------------------------
// Waits for the Save dialog, types the name over the suggested one and presses Enter.
bool SaveAs(win::automation::Driver& d, const std::string& name);
bool WaitForSaveDialog(win::automation::Driver& d);
// The Save dialog's name field.
std::string SuggestedName(win::automation::Driver& d);
