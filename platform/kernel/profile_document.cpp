/*
 * Parses a profile into a preamble and sections of raw lines, and serves lookups from two indexes:
 * folded section name to section positions, and per section folded key to its first line. Both
 * indexes hold positions, so any step that shifts lines or sections must rebuild or preserve them.
 * Edits change the raw line and its decoded value together, since serializing uses the one and
 * lookups the other. Sections that share a name are searched in file order as if they were one.
 */
#include "platform/kernel/profile_document.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace win::kernel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A stray CR left by an odd line end counts as a blank, so it never sticks to a value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only ASCII letters are folded, whatever the locale; other bytes, such as those of UTF-8 names,
// must match exactly.
std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::string DecodeValue(std::string_view text) {
    text = Trim(text);
    // Only one matching pair goes: "'a'" in double quotes keeps its single quotes. A lone quote,
    // or two different ones, stay part of the value.
    if (text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text.substr(0, text.find('\0')));
}

// The name of a "[name]" line, or false when the line is no section header.
bool ParseHeader(std::string_view line, std::string& name) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[')
        return false;
    std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return false;
    // The name ends at the first ']', and what follows is ignored: "[Main] ; note" names Main. The
    // raw header still keeps the whole line.
    name = std::string(Trim(text.substr(1, close - 1)));
    return true;
}

std::string WithoutLineBreaks(std::string_view value) {
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

bool HasLineBreakOrNul(std::string_view name) {
    // The explicit length 3 is needed, because a view made from the literal alone would end at its
    // NUL.
    return name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
    ProfileDocument document;
    if (bytes.starts_with(kByteOrderMark)) {
        document.byteOrderMark_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    bool lineEndSeen = false;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        bool crlf = line.ends_with('\r');
        if (crlf)
            line.remove_suffix(1);
        // Only a line that really ends in a line feed decides the style; a file with a single
        // unended line keeps the default.
        if (!lineEndSeen && end != std::string_view::npos) {
            document.lineEnd_ = crlf ? "\r\n" : "\n";
            lineEndSeen = true;
        }
        std::string name;
        if (ParseHeader(line, name)) {
            document.sections_.push_back(Section{std::move(name), std::string(line), {}, {}});
        } else if (document.sections_.empty()) {
            document.preamble_.emplace_back(line);
        } else {
            AddLine(document.sections_.back(), line);
        }
    }
    // Indexing waits until all sections are in place, as it records positions in the finished
    // vectors.
    for (Section& section : document.sections_)
        IndexSection(section);
    document.IndexSections();
    return document;
}

std::string ProfileDocument::Serialize() const {
    std::string bytes;
    if (byteOrderMark_)
        bytes += kByteOrderMark;
    // The last line gets a line end too, even when the file that was read had none there.
    auto put = [&](std::string_view line) {
        bytes += line;
        bytes += lineEnd_;
    };
    for (const std::string& line : preamble_)
        put(line);
    for (const Section& section : sections_) {
        put(section.header);
        for (const Line& line : section.lines)
            put(line.raw);
    }
    return bytes;
}

void ProfileDocument::AddLine(Section& section, std::string_view raw) {
    Line line{std::string(raw), {}, {}};
    std::string_view text = Trim(raw);
    // Splitting at the first '=' lets values contain more of them: "url=a=b" has key "url" and
    // value "a=b". Lines without '=', with an empty key or starting with ';' keep an empty key, so
    // lookups pass over them but they are still written back.
    std::size_t equals = text.find('=');
    if (!text.starts_with(';') && equals != std::string_view::npos) {
        std::string_view key = Trim(text.substr(0, equals));
        if (!key.empty()) {
            line.key = std::string(key);
            line.value = DecodeValue(text.substr(equals + 1));
        }
    }
    section.lines.push_back(std::move(line));
}

void ProfileDocument::IndexSection(Section& section) {
    section.firstLineOfKey.clear();
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        if (!section.lines[i].key.empty())
            section.firstLineOfKey.emplace(Fold(section.lines[i].key), i);
    }
}

void ProfileDocument::IndexSections() {
    sectionsByName_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sectionsByName_[Fold(sections_[i].name)].push_back(i);
    }
}

const ProfileDocument::Line* ProfileDocument::FindLine(std::string_view section,
                                                       std::string_view key) const {
    auto named = sectionsByName_.find(Fold(section));
    if (named == sectionsByName_.end())
        return nullptr;
    std::string foldedKey = Fold(key);
    // A later section of the same name is consulted only if the earlier ones lack the key.
    for (std::size_t index : named->second) {
        const Section& candidate = sections_[index];
        auto found = candidate.firstLineOfKey.find(foldedKey);
        if (found != candidate.firstLineOfKey.end())
            return &candidate.lines[found->second];
    }
    return nullptr;
}

ProfileDocument::Line* ProfileDocument::FindLine(std::string_view section, std::string_view key) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because the object itself is not const here.
    return const_cast<Line*>(std::as_const(*this).FindLine(section, key));
}

const std::string* ProfileDocument::Find(std::string_view section, std::string_view key) const {
    const Line* line = FindLine(section, key);
    return line ? &line->value : nullptr;
}

// The views point into the document's own lines, so they must be used before it is next changed or
// reloaded.
std::vector<std::string_view> ProfileDocument::KeyNames(std::string_view section) const {
    std::vector<std::string_view> names;
    auto named = sectionsByName_.find(Fold(section));
    if (named == sectionsByName_.end())
        return names;
    // A section that appears once (the usual file) names each key first at
    // the line its index points to: no set of names seen is needed.
    if (named->second.size() == 1) {
        const Section& only = sections_[named->second.front()];
        for (std::size_t i = 0; i < only.lines.size(); ++i) {
            const Line& line = only.lines[i];
            // The lookup cannot miss, because each line with a key had its folded name indexed. A
            // repeated key is listed only at its first line.
            if (!line.key.empty() && only.firstLineOfKey.find(Fold(line.key))->second == i)
                names.push_back(line.key);
        }
        return names;
    }
    std::unordered_set<std::string> seen;
    for (std::size_t index : named->second) {
        for (const Line& line : sections_[index].lines) {
            if (!line.key.empty() && seen.insert(Fold(line.key)).second)
                names.push_back(line.key);
        }
    }
    return names;
}

bool ProfileDocument::IsValidSectionName(std::string_view name) {
    // Each ban matches a way the parser would read the name differently: blanks are trimmed, a
    // line break would split the header, and ']' would end the name early.
    return !name.empty() && Trim(name) == name && !HasLineBreakOrNul(name) &&
           name.find(']') == std::string_view::npos;
}

bool ProfileDocument::IsValidKeyName(std::string_view name) {
    // A leading ';' would turn the line into a comment, "[a]" into a section header, and '=' would
    // cut the key short.
    return !name.empty() && Trim(name) == name && !HasLineBreakOrNul(name) &&
           name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

std::string ProfileDocument::EncodeValue(std::string_view value) {
    std::string text = WithoutLineBreaks(value.substr(0, value.find('\0')));
    // Parsing trims blanks and strips one pair of quotes, so such values get an extra pair to
    // lose. A value of "a" with its quotes is stored as ""a"" and read back as "a", quotes
    // included.
    bool wouldBeTrimmed = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    bool wouldLoseQuotes = text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
    if (wouldBeTrimmed || wouldLoseQuotes)
        return '"' + text + '"';
    return text;
}

// New keys go behind the last non-blank line, so the blank line that parts
// this section from the next stays where it is.
std::size_t ProfileDocument::InsertionPoint(const Section& section) {
    std::size_t point = section.lines.size();
    while (point > 0 && Trim(section.lines[point - 1].raw).empty())
        --point;
    return point;
}

// A blank line before a new section keeps the file readable for people.
void ProfileDocument::SeparateNewSection() {
    if (sections_.empty()) {
        if (!preamble_.empty() && !Trim(preamble_.back()).empty())
            preamble_.emplace_back();
        return;
    }
    std::vector<Line>& lines = sections_.back().lines;
    // The blank line joins the end of the previous section. It has no key and shifts nothing, so
    // that section's index stays valid.
    if (lines.empty() || !Trim(lines.back().raw).empty())
        lines.push_back(Line{});
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsValidSectionName(section) || !IsValidKeyName(key))
        return false;
    std::string encoded = EncodeValue(value);
    // Must clean the value just as EncodeValue does, without the added quotes, so that memory
    // holds what a fresh parse of the line would give.
    std::string decoded = WithoutLineBreaks(value.substr(0, value.find('\0')));
    if (Line* line = FindLine(section, key)) {
        // Setting an equal value leaves the document clean, so a later flush has no file to
        // replace for it.
        if (line->value == decoded)
            return true;
        // Keeps the spelling of the key found in the file, not the caller's; spacing around the
        // old '=' is not kept.
        line->raw = line->key + '=' + encoded;
        line->value = std::move(decoded);
        dirty_ = true;
        return true;
    }
    auto named = sectionsByName_.find(Fold(section));
    if (named == sectionsByName_.end()) {
        // Comes before the new section is added, since it looks at the section that is last at
        // that moment.
        SeparateNewSection();
        sections_.push_back(
            Section{std::string(section), '[' + std::string(section) + ']', {}, {}});
        named = sectionsByName_.emplace(Fold(section), std::vector<std::size_t>{}).first;
        named->second.push_back(sections_.size() - 1);
    }
    Section& target = sections_[named->second.front()];
    // With lines "a=1", "b=2" and a blank one, the point is 2 and the blank moves to 3. Only blank
    // lines shift, so the positions already indexed stay right and adding the new key is enough.
    std::size_t point = InsertionPoint(target);
    target.lines.insert(
        target.lines.begin() + static_cast<std::ptrdiff_t>(point),
        Line{std::string(key) + '=' + encoded, std::string(key), std::move(decoded)});
    target.firstLineOfKey.emplace(Fold(key), point);
    dirty_ = true;
    return true;
}

bool ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
    auto named = sectionsByName_.find(Fold(section));
    if (named == sectionsByName_.end())
        return false;
    std::string foldedKey = Fold(key);
    bool removed = false;
    // Every match in every section of that name goes; otherwise a later duplicate would surface as
    // the key's value.
    for (std::size_t index : named->second) {
        Section& candidate = sections_[index];
        auto erased = std::erase_if(candidate.lines, [&](const Line& line) {
            return !line.key.empty() && Fold(line.key) == foldedKey;
        });
        if (erased) {
            // Erasing moved the lines behind the key up, so the stored positions are rebuilt.
            // Section positions have not changed.
            IndexSection(candidate);
            removed = true;
        }
    }
    dirty_ = dirty_ || removed;
    return removed;
}

bool ProfileDocument::RemoveSection(std::string_view section) {
    std::string folded = Fold(section);
    auto erased =
        std::erase_if(sections_, [&](const Section& s) { return Fold(s.name) == folded; });
    if (!erased)
        return false;
    // The sections after an erased one have moved, so the name index is rebuilt; the key indexes
    // travel inside their sections.
    IndexSections();
    dirty_ = true;
    return true;
}

}  // namespace win::kernel
