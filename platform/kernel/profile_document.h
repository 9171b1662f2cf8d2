// One profile file held in memory line by line. Untouched lines are written
// back as they were, so a rewrite keeps the user's comments, spacing, order
// and spelling; only the lines of changed keys are regenerated. Every line
// ends as the file's first line did (CR LF or LF).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace win::kernel {

class ProfileDocument {
  public:
    static ProfileDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    // The first value of the key in the first section that has it, with the
    // blanks around it and one pair of enclosing quotes removed; null when absent.
    const std::string* Find(std::string_view section, std::string_view key) const;

    // Key names of the section in file order, each once, spelled as in the file.
    std::vector<std::string_view> KeyNames(std::string_view section) const;

    // Creates the section or the key when absent. Returns false, changing
    // nothing, for a name that the file could not give back as written.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

    // True when Set or Remove* changed the document since the last MarkClean.
    bool dirty() const { return dirty_; }
    void MarkClean() { dirty_ = false; }

    static bool IsValidSectionName(std::string_view name);
    static bool IsValidKeyName(std::string_view name);
    // The text to put behind '=' so that Find returns exactly value.
    static std::string EncodeValue(std::string_view value);

  private:
    struct Line {
        std::string raw;    // the line as stored, without its line end
        std::string key;    // empty unless the line is a key line
        std::string value;  // decoded value of a key line
    };
    struct Section {
        std::string name;
        std::string header;  // the raw "[name]" line
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> firstLineOfKey;  // folded key -> line
    };

    static void AddLine(Section& section, std::string_view raw);
    static void IndexSection(Section& section);
    void IndexSections();
    const Line* FindLine(std::string_view section, std::string_view key) const;
    Line* FindLine(std::string_view section, std::string_view key);
    static std::size_t InsertionPoint(const Section& section);
    void SeparateNewSection();

    bool byteOrderMark_ = false;
    std::string lineEnd_ = "\n";
    std::vector<std::string> preamble_;  // lines before the first section header
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::vector<std::size_t>> sectionsByName_;  // folded name
    bool dirty_ = false;
};

}  // namespace win::kernel
