/*
 * Tests how a command line, an item and a file name become a program and its parameters, and how
 * an association is chosen by item type and file extension. BuildLaunchCommand fills placeholders
 * from the item or, when the command has none, appends the file name. The tests then check that
 * each value stays one argument when SplitParameters takes the parameters apart, and that
 * serverOption is set when a value from the item would start an argument with a dash.
 */
#include "gopher/launch_command.h"

#include <gtest/gtest.h>

#include "gopher/launch_association.h"
#include "platform/shellexec/parameter_split.h"

namespace {

GopherItem Item(char type, const char* display, const char* selector, const char* host, int port) {
    GopherItem item;
    item.type = type;
    // The cast leaves 16 signed bits: 40000 is stored as -25536 and 65535 as -1, and the cases
    // below expect them back as 40000 and 65535.
    item.port = static_cast<std::int16_t>(port);
    item.setStrings(display, selector, host);
    return item;
}

// %1 is the host, %2 the port, %3 the selector and %4 the display string. A port of 0 comes out as
// 23. A value with a blank is put in quotes, and its own quotes get a backslash. A placeholder
// inside the program word is left as it stands, so the host has no say in which program runs.
TEST(LaunchCommand, PlaceholdersAndFileNames) {
    struct Case {
        const char* command;
        GopherItem item;
        const char* fileName;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"viewer.exe %4 on %1:%2", Item('0', "Menu", "/m", "host.org", 0), "/dl/x.txt",
         "viewer.exe", " Menu on host.org:23"},
        {"viewer.exe %1:%2", Item('0', "", "", "h", 40000), "", "viewer.exe", " h:40000"},
        {"viewer.exe %1:%2", Item('0', "", "", "h", 65535), "", "viewer.exe", " h:65535"},
        {"viewer.exe %1:%2", Item('0', "", "", "h", 7070), "", "viewer.exe", " h:7070"},
        {"prog %1 -x", Item('0', "", "", "h", 70), "", "prog", " h"},
        {"prog %4", Item('0', "Annual report 1993", "", "h", 70), "", "prog",
         " \"Annual report 1993\""},
        {"prog %4", Item('0', "say \"hi\" now", "", "h", 70), "", "prog",
         " \"say \\\"hi\\\" now\""},
        {"prog %3 %9 %x end", Item('0', "", "/sel", "h", 70), "", "prog", " /sel  "},
        {"prog -a %", Item('0', "", "", "h", 70), "", "prog", " -a "},
        {"wtnvt.exe -t vt100 %1", Item('8', "Lib", "guest", "lib.edu", 23), "lib.edu", "wtnvt.exe",
         " -t vt100 lib.edu"},
        {"notepad.exe", Item('0', "", "", "h", 70), "/dl/Read_Me.now", "notepad.exe",
         "/dl/Read_Me.now"},
        {"notepad.exe", Item('0', "", "", "h", 70), "/home/u/My Files/a.txt", "notepad.exe",
         "\"/home/u/My Files/a.txt\""},
        {"gimp -n", Item('I', "", "", "h", 70), "/dl/a.gif", "gimp", "-n /dl/a.gif"},
        {"prog%1", Item('0', "", "", "evil host", 70), "", "prog%1", " "},
    };
    for (const Case& c : cases) {
        const LaunchCommand launch = BuildLaunchCommand(c.command, c.item, c.fileName);
        EXPECT_EQ(launch.program, c.program) << c.command;
        EXPECT_EQ(launch.parameters, c.parameters) << c.command;
    }
}

// Whatever a server puts in a host, selector or display string reaches the
// program as that one argument, quotes and backslashes included.
TEST(LaunchCommand, EachValueIsSplitBackAsItselfInOneArgument) {
    // Quotes, blanks and backslashes are mixed because each changes how the others are read. The
    // value that ends in "words" and a backslash needs quotes for its blank, and that backslash
    // would escape the closing quote unless it were doubled.
    const char* values[] = {
        "x\"-e\"sh", "\"",          "\"\"",        "a\"b c",         "say \"hi\" now",
        "end\\",     "two words\\", "a\\\"b",      "\\\\\"quoted\\", "c:\\dir\\f",
        "tab\there", "'single'",    "x\" -e \"sh", "\\\\host\\",
    };
    for (const char* value : values) {
        const GopherItem item = Item('8', value, value, value, 23);
        const LaunchCommand launch = BuildLaunchCommand("prog %1 %3 at:%4", item, "");
        const std::string atValue = std::string("at:") + value;
        const std::vector<std::string> expected = {value, value, atValue};
        EXPECT_EQ(win::shellexec::SplitParameters(launch.parameters), expected)
            << "[" << value << "] as [" << launch.parameters << "]";
        const std::vector<std::string> asFile = {"-n", value};
        EXPECT_EQ(
            win::shellexec::SplitParameters(BuildLaunchCommand("prog -n", item, value).parameters),
            asFile)
            << value;
    }
}

// What counts is the first character of an argument after splitting. In ssh %3@%1 a host with a
// dash follows the '@' and starts nothing, while an empty %3 in %3%1 lets the host start the
// argument. A plain quote disappears in splitting, so "%4" and ""%1 still begin with the dash; an
// escaped quote or backslash stays and comes before it. The display string a -b is quoted as a
// whole, so its inner dash starts no argument.
TEST(LaunchCommand, AnArgumentStartingWithADashFromTheServerIsAnOption) {
    struct Case {
        const char* command;
        GopherItem item;
        bool serverOption;
    } cases[] = {
        {"ssh %3@%1", Item('8', "", "-oProxyCommand=sh -c id", "h", 22), true},
        {"ssh %3@%1", Item('8', "", "guest", "-oProxyCommand=x", 22), false},
        {"ssh %1", Item('8', "", "", "-oProxyCommand=x", 22), true},
        {"prog %4", Item('0', "-rf now", "", "h", 70), true},
        {"prog \"%4\"", Item('0', "-x", "", "h", 70), true},
        {"prog %3%1", Item('0', "", "", "-x", 70), true},
        {"prog %4 %1", Item('0', "a -b", "", "-", 70), true},
        {"prog %4", Item('0', "a -b", "", "h", 70), false},
        {"prog -t %1", Item('0', "", "", "host", 70), false},
        {"prog x%1", Item('0', "", "", "-host", 70), false},
        {"prog %1:%2", Item('0', "", "", "h", -1), false},
        {"prog", Item('0', "", "", "-h", 70), false},
        {"prog %1", Item('0', "", "", "x\"-e\"sh", 70), false},
        {"prog %1", Item('0', "", "", "\"-e sh", 70), false},
        {"prog %1", Item('0', "", "", "\\-e", 70), false},
        {"prog \\\"%1", Item('0', "", "", "-e", 70), false},
        {"prog \\\\\"%1", Item('0', "", "", "-e", 70), false},
        {"prog \"\"%1", Item('0', "", "", "-e", 70), true},
    };
    for (const Case& c : cases) {
        const LaunchCommand launch = BuildLaunchCommand(c.command, c.item, "/dl/file.txt");
        EXPECT_EQ(launch.serverOption, c.serverOption) << c.command << " " << launch.parameters;
    }
}

// The terminal hand-off gives the host in place of a file name.
TEST(LaunchCommand, AHostStandingInForTheFileNameIsNoOption) {
    const GopherItem item = Item('8', "Library", "", "-oProxyCommand=sh", 23);
    EXPECT_TRUE(BuildLaunchCommand("telnet", item, item.host().view()).serverOption);
    EXPECT_TRUE(BuildLaunchCommand("telnet -l guest", item, item.host().view()).serverOption);
    // The path starts with a slash, so the dash in its last part starts no argument.
    EXPECT_FALSE(BuildLaunchCommand("telnet", item, "/dl/-file").serverOption);
}

TEST(LaunchCommand, TelnetWithAndWithoutSelectorGetsTheHost) {
    // The terminal hand-off passes the host in place of a file name.
    for (const char* selector : {"", "guest"}) {
        const GopherItem item = Item('8', "Library", selector, "lib.example.edu", 0);
        const LaunchCommand launch =
            BuildLaunchCommand("wtnvt.exe -t vt100 %1", item, item.host().view());
        EXPECT_EQ(launch.parameters, " -t vt100 lib.example.edu") << selector;
        // Without a placeholder the host is appended as the file name; with %1 above it is filled
        // in and not appended again.
        const LaunchCommand plain = BuildLaunchCommand("telnet", item, item.host().view());
        EXPECT_EQ(plain.parameters, "lib.example.edu") << selector;
    }
}

// The list runs head, gif, any, text and the first fit is returned, so gif must come before any:
// an empty extension takes every file of its type. Upper and lower case match, as GIF does for
// pic.gif.
TEST(LaunchCommand, AssociationIsTheFirstOfTheTypeWithTheExtensionOrNone) {
    Association head, gif, any, text;
    gif.type = 'I';
    gif.extension = "GIF";
    any.type = 'I';
    text.type = '0';
    text.extension = "TXT";
    head.next = &gif;
    gif.next = &any;
    any.next = &text;

    EXPECT_EQ(FindLaunchAssociation(&head, 'I', "/dl/pic.gif"), &gif);
    EXPECT_EQ(FindLaunchAssociation(&head, 'I', "/dl/pic.jpg"), &any) << "empty matches all";
    EXPECT_EQ(FindLaunchAssociation(&head, '0', "/dl/Read_Me.txt"), &text);
    EXPECT_EQ(FindLaunchAssociation(&head, '0', "/home/u/.txt/readme"), nullptr)
        << "a dot in the directory is no extension";
    EXPECT_EQ(FindLaunchAssociation(&head, '9', "/dl/x.gif"), nullptr);
}

}  // namespace
