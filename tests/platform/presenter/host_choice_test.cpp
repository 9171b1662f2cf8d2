/*
 * Checks how four environment strings pick a host, and what comes of turning that pick into a host
 * object. The table passes the strings straight to ChooseHostKind, so a case needs no variables
 * set. The fallback and failure tests hand CreateHost an opener that refuses, which makes the lack
 * of a window the same on any machine. The last test calls the real module loader, so its result
 * depends on what is installed where it runs.
 */
#include "platform/presenter/host_choice.h"

#include <gtest/gtest.h>

namespace win::presenter {
namespace {

// Null and "" both count as no display. The host string outranks the headless one, so "1" with
// "sdl2" gives Sdl; an unknown host such as "bogus" is passed over and the display decides.
struct ChoiceCase {
    const char* headless;
    const char* host;
    const char* display;
    const char* wayland;
    HostKind expected;
};

class HostChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(HostChoiceTest, FollowsTheEnvironment) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseHostKind({c.headless, c.host, c.display, c.wayland}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, HostChoiceTest,
    testing::Values(ChoiceCase{nullptr, nullptr, nullptr, nullptr, HostKind::Headless},
                    ChoiceCase{nullptr, nullptr, "", "", HostKind::Headless},
                    ChoiceCase{nullptr, nullptr, ":0", nullptr, HostKind::SdlOrHeadless},
                    ChoiceCase{nullptr, nullptr, nullptr, "wayland-0", HostKind::SdlOrHeadless},
                    ChoiceCase{"1", nullptr, ":0", nullptr, HostKind::Headless},
                    ChoiceCase{"0", nullptr, ":0", nullptr, HostKind::SdlOrHeadless},
                    ChoiceCase{"1", "sdl2", ":0", nullptr, HostKind::Sdl},
                    ChoiceCase{nullptr, "sdl2", nullptr, nullptr, HostKind::Sdl},
                    ChoiceCase{nullptr, "headless", ":0", nullptr, HostKind::Headless},
                    ChoiceCase{nullptr, "bogus", ":0", nullptr, HostKind::SdlOrHeadless}));

// With all four null ChooseHostKind gives Headless, yet this must be false: nobody asked for it. A
// host of "sdl2" also cancels a headless "1".
TEST(HeadlessAskedFor, TellsARequestFromAMissingDisplay) {
    EXPECT_FALSE(HeadlessAskedFor({nullptr, nullptr, nullptr, nullptr}));
    EXPECT_TRUE(HeadlessAskedFor({"1", nullptr, nullptr, nullptr}));
    EXPECT_FALSE(HeadlessAskedFor({"0", nullptr, nullptr, nullptr}));
    EXPECT_TRUE(HeadlessAskedFor({nullptr, "headless", ":0", nullptr}));
    EXPECT_FALSE(HeadlessAskedFor({"1", "sdl2", ":0", nullptr}));
}

TEST(CreateHost, HeadlessAlwaysSucceeds) {
    const HostChoice choice = CreateHost(HostKind::Headless, "test");
    ASSERT_NE(choice.host, nullptr);
    EXPECT_STREQ(choice.name, "headless");
    EXPECT_TRUE(choice.warning.empty());
}

// The error must be set before returning null, because CreateHost puts it at the end of its
// warning.
std::unique_ptr<PacedHost> NoWindow(const char*, std::string* error) {
    *error = "no video device";
    return nullptr;
}

TEST(CreateHost, FallsBackToHeadlessWithTheReasonWhenNoWindowOpens) {
    const HostChoice choice = CreateHost(HostKind::SdlOrHeadless, "test", NoWindow);
    ASSERT_NE(choice.host, nullptr);
    EXPECT_STREQ(choice.name, "headless");
    EXPECT_EQ(choice.warning, "cannot open a window: no video device");
}

TEST(CreateHost, AnInsistedOnWindowThatCannotOpenIsAFailure) {
    // Same refusal as above, but Sdl allows no headless substitute, so the host stays null.
    const HostChoice choice = CreateHost(HostKind::Sdl, "test", NoWindow);
    EXPECT_EQ(choice.host, nullptr);
    EXPECT_EQ(choice.warning, "cannot open a window: no video device");
}

TEST(OpenWindowHostModule, NamesTheModuleItCannotFind) {
    // This test program has no window module beside it nor installed.
    std::string error;
    EXPECT_EQ(OpenWindowHostModule("test", &error), nullptr);
    EXPECT_NE(error.find(kWindowHostModule), std::string::npos) << error;
}

}  // namespace
}  // namespace win::presenter
