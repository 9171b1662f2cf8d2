// Lays a topic out in lines for a given width: words wrap at blanks, a word
// wider than the whole line breaks between characters, bullets hang, example
// lines keep their blanks. Text measurement stays behind TextMeasure, so the
// layout is tested without fonts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"
#include "platform/help/help_document.h"

namespace win::help {

enum class TextStyle { Body, Heading, Link, Fixed, Title };

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual int width(TextStyle style, std::string_view text) const = 0;
    virtual int lineHeight(TextStyle style) const = 0;
};

struct Run {
    int x = 0;
    int width = 0;
    TextStyle style = TextStyle::Body;
    std::string text;
    std::optional<ContextId> link;
};

struct Line {
    int top = 0;
    int height = 0;
    std::vector<Run> runs;
};

inline constexpr int kMargin = 10;
inline constexpr int kBulletIndent = 18;  // the text of a bullet item, past the margin
inline constexpr int kExampleIndent = 12;

// One link as the keyboard visits it: the boxes of its runs, across lines.
struct LinkStop {
    ContextId link = 0;
    std::vector<RECT> boxes;
};

struct Layout {
    std::vector<Line> lines;
    std::vector<LinkStop> links;  // in reading order
    int height = 0;               // the whole topic, margins included

    // The link under a point of the laid-out topic, if any.
    std::optional<ContextId> linkAt(POINT point) const;
};

Layout LayOut(const Topic& topic, int width, const TextMeasure& measure);

}  // namespace win::help
