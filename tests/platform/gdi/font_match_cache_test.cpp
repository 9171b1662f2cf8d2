/*
 * Checks the file that keeps font matches between runs. The tests write it with a list of watched
 * paths and a map of matches, change something it depends on, and read it back; a stale or
 * malformed file gives no value at all, not a part of the matches. Reading takes just the file's
 * name, so the file itself must carry what is needed to judge it. The last two tests go through
 * MatchFont, which finds the same file by XDG_CACHE_HOME, and call ResetGdiState so that it starts
 * afresh.
 */
#include "platform/gdi/font_match_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/gdi/font_match.h"

namespace win::gdi {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step looks at it.
    std::ofstream(path, std::ios::trunc) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets a variable for the life of the object, then puts the old value back.
class ScopedVariable {
  public:
    // A null value unsets the variable. The old value is copied because setenv may invalidate what
    // getenv returned; name is kept as a bare pointer and must outlive the object.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty old_ means the variable was not set, which differs from set to an empty string, so
    // it is unset again.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class FontMatchCache : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds
        // the real name.
        std::string pattern = (fs::temp_directory_path() / "font-cache-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "fonts dir");
        WriteText(dir_ / "fonts.conf", "<fontconfig/>\n");
        WriteText(dir_ / "fonts dir/Some Face.ttf", "face");
        // The three matches cover a plain entry, one with each flag set and one with an empty
        // path. The spaces in the face, directory and file names must survive the file format too.
        matches_[{"ms sans serif", 400, false, 34}] = {(dir_ / "fonts dir/Some Face.ttf").string(),
                                                       0, false, false, false};
        matches_[{"courier new", 700, true, 49}] = {(dir_ / "fonts dir/Some Face.ttf").string(), 2,
                                                    true, true, true};
        matches_[{"nothing installed", 400, false, 0}] = {"", 0, false, false, false};
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Its directories do not exist yet, so the first write has to create them. The path has to
    // agree with the one MatchFont derives once XDG_CACHE_HOME is dir_ / "cache".
    std::string cache() const { return (dir_ / "cache/tunnelix/font-matches").string(); }
    // "user fonts" is listed though SetUp does not make it: a path that is missing when the file
    // is written is watched as well.
    std::vector<std::string> watched() const {
        return {(dir_ / "fonts.conf").string(), (dir_ / "fonts dir").string(),
                (dir_ / "user fonts").string()};
    }

    fs::path dir_;
    FontMatches matches_;
};

TEST_F(FontMatchCache, MatchesComeBackAsTheyWereWritten) {
    ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), matches_));
    // The text goes by way of a file named after the process ID, which must be gone once the write
    // has succeeded.
    EXPECT_FALSE(fs::exists(cache() + "." + std::to_string(::getpid()) + ".part"));
    const std::optional<FontMatches> back = ReadFontMatchCache(cache());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, matches_);
}

struct Change {
    const char* what;
    std::function<void(const fs::path& dir)> make;
};

// Adds a parameter to the fixture, so each change starts from a fresh directory.
class FontMatchCacheChange : public FontMatchCache, public testing::WithParamInterface<Change> {};

// Only the change lies between writing and reading, so a miss can be put down to it.
TEST_P(FontMatchCacheChange, MakesTheCacheStale) {
    ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), matches_));
    GetParam().make(dir_);
    EXPECT_FALSE(ReadFontMatchCache(cache()).has_value()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FontMatchCacheChange,
    testing::Values(Change{"a configuration file edited",
                           [](const fs::path& d) {
                               WriteText(d / "fonts.conf",
                                         "<fontconfig><dir>x</dir></fontconfig>\n");
                           }},
                    Change{
                        "a font added to a font directory",
                        [](const fs::path& d) { WriteText(d / "fonts dir/New Face.ttf", "new"); }},
                    Change{"a matched font file removed",
                           [](const fs::path& d) { fs::remove(d / "fonts dir/Some Face.ttf"); }},
                    Change{"a missing directory that now exists",
                           [](const fs::path& d) { fs::create_directory(d / "user fonts"); }}));

TEST_F(FontMatchCache, AChangedSteeringVariableMakesItStale) {
    {
        // The inner block ends before the next read, so the file was written under a value that no
        // longer holds.
        ScopedVariable language("FC_LANG", "en");
        ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), matches_));
        EXPECT_TRUE(ReadFontMatchCache(cache()).has_value());
    }
    EXPECT_FALSE(ReadFontMatchCache(cache()).has_value());
    ScopedVariable configuration("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str());
    EXPECT_FALSE(ReadFontMatchCache(cache()).has_value());
}

TEST_F(FontMatchCache, AMalformedOrMissingFileIsAMiss) {
    EXPECT_FALSE(ReadFontMatchCache(cache()).has_value());
    ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), matches_));
    const std::string good = ReadText(cache());
    // The + 1 leaves the newline with beforeMatches. Despite its name, firstMatch runs to the end
    // of the file and holds the later matches too.
    const std::string firstMatch = good.substr(good.find("\nmatch ") + 1);
    const std::string beforeMatches = good.substr(0, good.find("\nmatch ") + 1);
    // In turn: nothing, another version, too few fields, a word for a number, a third number out
    // of range, an unknown kind of line, no header, and no line for LANG.
    const std::string broken[] = {
        "",
        "tunnelix font matches 2\n" + good.substr(good.find('\n') + 1),
        beforeMatches + "match 400 0 34\tface only\n",
        beforeMatches + "match 400 zero 34 0 0 0 0\tface\t/path\n",
        beforeMatches + "match 400 0 300 0 0 0 0\tface\t/path\n",
        beforeMatches + "colour blue\n",
        good.substr(good.find('\n') + 1),
        good.substr(0, good.find("env LANG")) +
            good.substr(good.find('\n', good.find("env LANG")) + 1),
    };
    for (const std::string& text : broken) {
        WriteText(cache(), text);
        EXPECT_FALSE(ReadFontMatchCache(cache()).has_value()) << text;
    }
    // The control case: the two pieces put back together are accepted, so the refusals above come
    // from the damage and not from the cutting.
    WriteText(cache(), beforeMatches + firstMatch);
    EXPECT_TRUE(ReadFontMatchCache(cache()).has_value());
}

TEST_F(FontMatchCache, ANameThatWouldBreakALineIsNotWrittenAndTheOldFileStays) {
    ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), matches_));
    const std::string before = ReadText(cache());
    FontMatches odd = matches_;
    // Newlines end a line and tabs part its fields, so a name holding either could not be read
    // back. The write is refused as a whole, for match names and watched paths alike.
    odd[{"two\nlines", 400, false, 0}] = {"/x.ttf", 0, false, false, false};
    EXPECT_FALSE(WriteFontMatchCache(cache(), watched(), odd));
    EXPECT_FALSE(WriteFontMatchCache(cache(), {(dir_ / "tab\there").string()}, matches_));
    EXPECT_EQ(ReadText(cache()), before);
}

TEST_F(FontMatchCache, MatchFontSavesItsAnswersAndTrustsThemNextTime) {
    ScopedVariable cacheHome("XDG_CACHE_HOME", (dir_ / "cache").c_str());
    ResetGdiState();
    LOGFONT request{};
    request.lfHeight = -12;
    request.lfWeight = FW_NORMAL;
    std::snprintf(request.lfFaceName, LF_FACESIZE, "%s", "Courier New");
    const FontFile fromFontconfig = MatchFont(request);
    ASSERT_FALSE(fromFontconfig.path.empty());
    std::optional<FontMatches> saved = ReadFontMatchCache(cache());
    ASSERT_TRUE(saved.has_value());
    // The key has the face in lower case and no height, so requests that differ just in size share
    // one entry.
    const FontMatchKey key{"courier new", FW_NORMAL, false, 0};
    ASSERT_EQ(saved->count(key), 1u);
    EXPECT_EQ(saved->at(key).path, fromFontconfig.path);

    // A run that finds the file valid answers from it, not from Fontconfig.
    (*saved)[key].index = 7;
    ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), *saved));
    ResetGdiState();
    EXPECT_EQ(MatchFont(request).index, 7);
    // Drops the planted answer so that it does not reach later tests.
    ResetGdiState();
}

TEST_F(FontMatchCache, AFullFileStartsAgainFromTheFontsOfTheRun) {
    ScopedVariable cacheHome("XDG_CACHE_HOME", (dir_ / "cache").c_str());
    FontMatches many;
    // Fills the file to its limit of 256 matches, each under its own face name, so the next new
    // match finds no room.
    for (int i = 0; i < 256; ++i)
        many[{"sampled face " + std::to_string(i), 400, false, 0}] = matches_.begin()->second;
    ASSERT_TRUE(WriteFontMatchCache(cache(), watched(), many));
    ResetGdiState();
    LOGFONT request{};
    request.lfHeight = -12;
    request.lfWeight = FW_BOLD;
    std::snprintf(request.lfFaceName, LF_FACESIZE, "%s", "Times New Roman");
    // The result does not matter here; the call is made for the file it saves.
    MatchFont(request);
    const std::optional<FontMatches> saved = ReadFontMatchCache(cache());
    ASSERT_TRUE(saved.has_value());
    // The new match replaces the 256 old ones instead of joining them or being dropped.
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ(std::get<0>(saved->begin()->first), "times new roman");
    ResetGdiState();
}

}  // namespace
}  // namespace win::gdi
