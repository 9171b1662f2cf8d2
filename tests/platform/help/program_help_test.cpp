// The program's own help file: every context the program asks for has a
// topic, every link leads to one, and WinHelp finds the file by the name the
// program gives. TUNNELIX_HELP_SCREENSHOT names a PNG to write the window to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/automation/screenshot.h"
#include "platform/help/help.h"
#include "platform/help/help_document.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "tests/platform/help/help_harness.h"

// Checks the help text the program carries as a resource in two ways. The first tests parse it
// straight into a Document and examine its topics, links and contents page; the window test makes
// Help calls and reads the window title to see which topic came up. Both need the resources
// registered before the file is looked up, so each route calls RegisterTunnelixResources first.
void RegisterTunnelixResources();

namespace win::help::testing {
namespace {

Document ProgramDocument() {
    RegisterTunnelixResources();
    std::size_t length = 0;
    const char* text = res::FindResourceTextByName("HELP", "tunnelix.hlp", &length);
    // A resource that is not found becomes an empty Document rather than a crash, and the checks
    // below then fail on missing topics and links.
    return text != nullptr ? ParseDocument({text, length}) : Document{};
}

TEST(ProgramHelpFileTest, EveryContextTheProgramAsksForHasATopic) {
    const Document doc = ProgramDocument();
    // The three ranges give 20, 6 and 11 contexts, 37 in all. A context added to the program must
    // be added here too, or its topic goes unchecked.
    std::vector<ContextId> asked;
    for (ContextId c = 0; c <= 19; ++c)
        asked.push_back(c);
    for (ContextId c = 100; c <= 105; ++c)
        asked.push_back(c);
    for (ContextId c = 1000; c <= 1010; ++c)
        asked.push_back(c);
    for (ContextId c : asked) {
        const Topic* topic = doc.find(c);
        ASSERT_NE(topic, nullptr) << c;
        EXPECT_FALSE(topic->blocks.empty()) << c;
    }
    ASSERT_NE(doc.contents(), nullptr);
    EXPECT_EQ(doc.contents()->context, 101u);
}

TEST(ProgramHelpFileTest, EveryLinkLeadsToATopic) {
    const Document doc = ProgramDocument();
    int links = 0;
    for (const Topic& topic : doc.topics) {
        for (const Block& block : topic.blocks) {
            for (const Span& span : block.spans) {
                if (!span.link)
                    continue;
                ++links;
                EXPECT_NE(doc.find(*span.link), nullptr)
                    << "topic " << topic.context << " links to " << *span.link;
            }
        }
    }
    // With no links at all the loops above would pass without checking anything.
    EXPECT_GT(links, 0);
}

class ProgramHelpWindowTest : public HelpTest {};

TEST_F(ProgramHelpWindowTest, OpensByTheFileNameTheProgramGives) {
    RegisterTunnelixResources();
    const char* shot = std::getenv("TUNNELIX_HELP_SCREENSHOT");
    const std::string path = shot != nullptr ? shot : configDir_ + "/help.png";
    bool written = false;
    Run([&](automation::Driver& d) {
        EXPECT_EQ(Help(d, owner_, "tunnelix.hlp", HELP_CONTEXT, 103), TRUE);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Text(d, help), "Tunnelix Help - Navigating");
        EXPECT_EQ(Help(d, owner_, "tunnelix.hlp", HELP_CONTENTS, 0), TRUE);
        // The title is read from the same handle as before, so the second call must reuse the open
        // window.
        EXPECT_EQ(Text(d, help), "Tunnelix Help - Contents");
        d.run([&] {
            ShowWindow(owner_, SW_HIDE);
            ShowWindow(otherOwner_, SW_HIDE);
        });
        // A query that brings back no result counts as a failed screenshot.
        written = d.query([&] { return automation::WriteScreenshot(path); }).value_or(false);
    });
    EXPECT_TRUE(written);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace win::help::testing
