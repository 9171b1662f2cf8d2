// The clipboard: the calling protocol of the original, global memory blocks,
// and CF_TEXT round trips with the host in both directions.
#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/base/host.h"
#include "platform/clipboard/clipboard_state.h"
#include "platform/clipboard/host_text.h"
#include "platform/presenter/headless_host.h"

namespace win {
namespace {

class Clipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        // The backend is global to the process, so the one in place is saved and put back in
        // TearDown, before the headless member is destroyed.
        previous = &host::CurrentBackend();
        host::SetBackend(&headless);
    }
    void TearDown() override { host::SetBackend(previous); }

    // What the program's Copy command does.
    bool Copy(std::string_view text) {
        if (!OpenClipboard(nullptr))
            return false;
        EmptyClipboard();
        // One byte more than the text, for the NUL that ends CF_TEXT data.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
        char* bytes = static_cast<char*>(GlobalLock(block));
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        GlobalUnlock(block);
        // Success is reported by returning the same handle. From then on the block belongs to the
        // clipboard, so Copy does not free it.
        bool set = SetClipboardData(CF_TEXT, block) == block;
        CloseClipboard();
        return set;
    }

    std::string Paste() {
        // The marker tells a clipboard that could not be opened from one that holds no text, which
        // gives an empty string.
        if (!OpenClipboard(nullptr))
            return "<closed>";
        HGLOBAL block = GetClipboardData(CF_TEXT);
        std::string text;
        if (block) {
            // The text is copied into the string while the block is locked; the pointer is not
            // used after the unlock.
            text = static_cast<const char*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return text;
    }

    presenter::HeadlessHost headless;
    host::Backend* previous = nullptr;
};

TEST_F(Clipboard, ProgramTextReachesTheHostAsUtf8) {
    ASSERT_TRUE(Copy("Gopher \xA9 1993\r\nsecond line"));
    EXPECT_EQ(headless.clipboardText(), "Gopher \xC2\xA9 1993\nsecond line");
    // The program reads back its own bytes, not a conversion of them.
    EXPECT_EQ(Paste(), "Gopher \xA9 1993\r\nsecond line");
    ASSERT_TRUE(Copy("caf\xC3\xA9"));
    EXPECT_EQ(headless.clipboardText(), "caf\xC3\xA9") << "valid UTF-8 passes unchanged";
}

TEST_F(Clipboard, HostTextReachesTheProgramWithCrLf) {
    // Only the bare line feed gains a carriage return; the CR LF already there is not doubled.
    headless.setClipboardText("from another program\nline two\r\nthree");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(Paste(), "from another program\r\nline two\r\nthree");
    headless.setClipboardText("");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(Paste(), "");
}

TEST_F(Clipboard, FollowsTheOpenEmptyCloseProtocol) {
    // Made-up values, as no window is created here; the test needs just two different owners.
    HWND first = reinterpret_cast<HWND>(std::uintptr_t{0x10002});
    HWND second = reinterpret_cast<HWND>(std::uintptr_t{0x10003});
    EXPECT_FALSE(EmptyClipboard()) << "not open";
    HGLOBAL block = GlobalAlloc(GHND, 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "not open";
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_FALSE(OpenClipboard(second)) << "held by another window";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "no rendering on request";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(second));
    CloseClipboard();
    // Both attempts to hand over data failed or passed null, so the block still belongs to the
    // test and has to be freed here. Null means that GlobalFree succeeded.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(Clipboard, TheClipboardOwnsWhatItIsGiven) {
    ASSERT_TRUE(Copy("owned"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(CF_TEXT);
    // GlobalFree returns the handle itself when it refuses, the opposite of the null it gives on
    // success.
    EXPECT_EQ(GlobalFree(block), block) << "refused: the clipboard still holds it";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(block), 0u) << "released by EmptyClipboard";
    CloseClipboard();
    // Emptying clears the host's text too, not only the block held on the program's side.
    EXPECT_EQ(headless.clipboardText(), "");
}

TEST(GlobalMemory, BlocksAreZeroedCountedAndRefusedWhenStale) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0);
    // A second lock gives the same address and raises the count to 2, so two unlocks are needed.
    // GlobalUnlock returns TRUE while locks remain, and FALSE both when the last one goes and when
    // there was none.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked at all";
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu), nullptr);
}

struct Conversion {
    const char* program;
    const char* host;
};

// Test listings show the expected host text with its bytes in hex.
void PrintTo(const Conversion& c, std::ostream* os) {
    // The mask matters where char is signed: without it C2 would be printed as ffffffc2.
    for (const char* p = c.host; *p; ++p)
        *os << std::hex << (static_cast<unsigned>(*p) & 0xFF) << '_';
}

class HostText : public ::testing::TestWithParam<Conversion> {};

TEST_P(HostText, ProgramToHost) {
    EXPECT_EQ(clipboard::ProgramTextToHost(GetParam().program), GetParam().host);
}

// Valid UTF-8 passes through, and other bytes are converted one by one from Windows-1252: 80
// becomes the euro sign, and 81, which has no character there, becomes U+0081. In the truncated
// case E2 turns into C3 A2 and 82 into E2 80 9A. A CR without an LF after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, HostText,
    ::testing::Values(Conversion{"plain", "plain"}, Conversion{"a\r\nb\r\n", "a\nb\n"},
                      Conversion{"lone\rcr", "lone\rcr"},
                      Conversion{"\x80 \x99 \xFF", "\xE2\x82\xAC \xE2\x84\xA2 \xC3\xBF"},
                      Conversion{"\x81", "\xC2\x81"},
                      Conversion{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
                      // An overlong or truncated sequence is not UTF-8: the run is Windows-1252.
                      Conversion{"\xC0\xAF", "\xC3\x80\xC2\xAF"},
                      Conversion{"ok\xE2\x82", "ok\xC3\xA2\xE2\x80\x9A"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(HostText, HostToProgramAddsCarriageReturnsOnce) {
    EXPECT_EQ(clipboard::HostTextToProgram("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    // The explicit length of 8 keeps the NUL inside the view; the conversion then ends the text
    // there.
    EXPECT_EQ(clipboard::HostTextToProgram(std::string_view("cut\0here", 8)), "cut");
}

// A reset frees what the clipboard holds, and every block the program
// still has, and leaves the clipboard closed, whoever had it open.
TEST_F(Clipboard, AResetFreesEveryBlockAndClosesTheClipboard) {
    ASSERT_TRUE(Copy("held"));
    // The clipboard is left open under this made-up owner on purpose, so the reset has an open
    // clipboard to close.
    ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(std::uintptr_t{0x4242})));
    HGLOBAL held = GetClipboardData(CF_TEXT);
    ASSERT_NE(held, nullptr);
    HGLOBAL bitmap = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    // Never given to the clipboard, unlike held and bitmap, so it shows that the reset reaches the
    // program's own blocks as well.
    HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_EQ(GlobalSize(kept), 8u);

    clipboard::ResetClipboardState();

    // A size of 0 is the answer for a handle that no longer names a block.
    EXPECT_EQ(GlobalSize(held), 0u) << "freed";
    EXPECT_EQ(GlobalSize(bitmap), 0u) << "freed";
    EXPECT_EQ(GlobalSize(kept), 0u) << "the program's block is freed too";
    EXPECT_EQ(GlobalLock(kept), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "closed";
    EXPECT_TRUE(OpenClipboard(nullptr)) << "nobody has it open";
    CloseClipboard();
}

}  // namespace
}  // namespace win
