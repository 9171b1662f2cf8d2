// DrawText: lines, word breaks, alignment, tabs and '&' mnemonics.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/raster.h"
#include "platform/gdi/text_painter.h"

namespace win {
namespace {

using gdi::DeviceContext;
using gdi::RealizedFont;

// One paragraph with its mnemonic marks taken out.
struct Paragraph {
    std::u32string text;
    int mnemonic = -1;  // index of the underlined character
};

// Covers begin up to but not including end of a paragraph it points to, so the vector of
// paragraphs must not change while lines are in use.
struct Line {
    const Paragraph* paragraph;
    std::size_t begin;
    std::size_t end;
};

struct Layout {
    const RealizedFont& font;
    int tabWidth;  // 0: tabs are not expanded
};

// Doubled marks become one '&' and a mark at the very end is dropped. When several characters are
// marked the last one wins: "&File && &Edit" gives "File & Edit" with mnemonic 7, the index of the
// E.
Paragraph StripPrefixes(std::u32string_view text, bool prefixes) {
    Paragraph p;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (prefixes && text[i] == U'&') {
            if (i + 1 < text.size() && text[i + 1] == U'&') {
                ++i;
            } else {
                if (i + 1 < text.size())
                    p.mnemonic = static_cast<int>(p.text.size());
                continue;
            }
        }
        p.text.push_back(text[i]);
    }
    return p;
}

std::vector<Paragraph> SplitParagraphs(std::u32string_view text, UINT format) {
    bool prefixes = !(format & DT_NOPREFIX);
    std::vector<Paragraph> out;
    if (format & DT_SINGLELINE) {
        out.push_back(StripPrefixes(text, prefixes));
        return out;
    }
    std::size_t start = 0;
    // Running one step past the last character closes the final paragraph, so empty text still
    // yields one empty paragraph.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\r' && text[i] != U'\n')
            continue;
        out.push_back(StripPrefixes(text.substr(start, i - start), prefixes));
        if (i + 1 < text.size() && text[i] == U'\r' && text[i + 1] == U'\n')
            ++i;
        start = i + 1;
    }
    return out;
}

// x is the distance from the start of the line. With stops every 40, a tab at 50 advances 30 and a
// tab at 80 a full 40.
int Advance(const Layout& layout, char32_t c, int x) {
    if (c == U'\t' && layout.tabWidth > 0)
        return layout.tabWidth - x % layout.tabWidth;
    return layout.font.advance(c);
}

// The text must start at the beginning of a line when tabs are expanded, because a tab's width
// depends on all that comes before it.
int Width(const Layout& layout, std::u32string_view text) {
    int x = 0;
    for (char32_t c : text)
        x += Advance(layout, c, x);
    return x;
}

// Where the line that starts at begin ends: at the last blank before the
// text passes maxWidth, or after the first word when even that is wider.
std::size_t FitLine(const Layout& layout, const std::u32string& t, std::size_t begin,
                    int maxWidth) {
    // At 10 a character and a maxWidth of 50, "one two" passes the limit on the w, so the result
    // is 3, the blank after "one".
    int x = 0;
    std::size_t lastBlank = std::u32string::npos;
    for (std::size_t i = begin; i < t.size(); ++i) {
        if (t[i] == U' ')
            lastBlank = i;
        x += Advance(layout, t[i], x);
        if (x <= maxWidth)
            continue;
        if (lastBlank != std::u32string::npos)
            return lastBlank;
        // No blank has been met, so the word is kept whole and sticks out past maxWidth instead of
        // being cut.
        while (i < t.size() && t[i] != U' ')
            ++i;
        return i;
    }
    return t.size();
}

void WrapParagraph(const Layout& layout, const Paragraph& p, int maxWidth,
                   std::vector<Line>* lines) {
    const std::u32string& t = p.text;
    std::size_t begin = 0;
    // The blanks at a break belong to neither line. Skipping them also moves begin forward when a
    // leading blank made FitLine return begin itself. The body runs once even for an empty
    // paragraph, which therefore keeps its line.
    do {
        std::size_t end = FitLine(layout, t, begin, maxWidth);
        lines->push_back({&p, begin, end});
        begin = end;
        while (begin < t.size() && t[begin] == U' ')
            ++begin;
    } while (begin < t.size());
}

void PaintLine(DeviceContext& dc, const Layout& layout, const Line& line, int x, int top,
               const RECT& clip) {
    const RealizedFont& font = layout.font;
    const TEXTMETRIC& m = font.metrics();
    std::u32string_view text(line.paragraph->text);
    text = text.substr(line.begin, line.end - line.begin);
    int width = Width(layout, text);
    // The background goes down before the glyphs and covers tmHeight only, so external leading
    // between lines stays unpainted.
    if (dc.bkMode == OPAQUE) {
        gdi::FillTarget(dc, gdi::Intersect(RECT{x, top, x + width, top + m.tmHeight}, clip),
                        gdi::ToPixel(dc.bkColor), R2_COPYPEN);
    }
    std::uint32_t ink = gdi::ToPixel(dc.textColor);
    int baseline = top + m.tmAscent;
    int pen = 0;
    std::size_t segment = 0;
    // Text between tabs is painted as one run each; the tabs only move the pen. The extra step at
    // the end paints the last run.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool tab = i < text.size() && text[i] == U'\t' && layout.tabWidth > 0;
        if (i < text.size() && !tab)
            continue;
        pen += gdi::PaintRun(dc, font, text.substr(segment, i - segment), x + pen, baseline, ink,
                             clip, nullptr);
        if (tab)
            pen += Advance(layout, U'\t', pen);
        segment = i + 1;
    }
    // Negative when there is no mnemonic or it lies on an earlier line; past the text when it lies
    // on a later one.
    int mnemonic = line.paragraph->mnemonic - static_cast<int>(line.begin);
    if (mnemonic >= 0 && mnemonic < static_cast<int>(text.size())) {
        int before = Width(layout, text.substr(0, static_cast<std::size_t>(mnemonic)));
        int charWidth = Advance(layout, text[static_cast<std::size_t>(mnemonic)], before);
        gdi::PaintUnderline(dc, font, x + before, charWidth, baseline, ink, clip);
    }
}

}  // namespace

int DrawText(HDC handle, LPCSTR text, int count, RECT* rect, UINT format) {
    DeviceContext* dc = gdi::FindDC(handle);
    if (!dc || !rect || !text)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    const RealizedFont& font = gdi::SelectedFont(*dc);
    const TEXTMETRIC& m = font.metrics();
    int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    // At least one character, because a tabWidth of 0 means tabs are not expanded.
    Layout layout{font, (format & DT_EXPANDTABS) ? std::max(1, tabChars) * m.tmAveCharWidth : 0};
    std::u32string decoded =
        gdi::DecodeForDrawing(std::string_view(text, static_cast<std::size_t>(count)));
    std::vector<Paragraph> paragraphs = SplitParagraphs(decoded, format);
    std::vector<Line> lines;
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    for (const Paragraph& p : paragraphs) {
        if (wrap) {
            WrapParagraph(layout, p, rect->right - rect->left, &lines);
        } else {
            lines.push_back({&p, 0, p.text.size()});
        }
    }
    int lineHeight = m.tmHeight + ((format & DT_EXTERNALLEADING) ? m.tmExternalLeading : 0);
    int height = lineHeight * static_cast<int>(lines.size());
    // Only right and bottom change. The wrapping has already used the width the caller passed in.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) {
            std::u32string_view t(l.paragraph->text);
            widest = std::max(widest, Width(layout, t.substr(l.begin, l.end - l.begin)));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    RECT target = gdi::ToTarget(*dc, *rect);
    RECT clip = (format & DT_NOCLIP) ? gdi::EffectiveClip(*dc)
                                     : gdi::Intersect(target, gdi::EffectiveClip(*dc));
    int top = target.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = target.top + (target.bottom - target.top - lineHeight) / 2;
        if (format & DT_BOTTOM)
            top = target.bottom - lineHeight;
    }
    for (const Line& l : lines) {
        std::u32string_view t(l.paragraph->text);
        int width = Width(layout, t.substr(l.begin, l.end - l.begin));
        int x = target.left;
        // Text wider than the rectangle gets a negative offset and sticks out on both sides: 80 in
        // 50 starts 15 to the left.
        if (format & DT_CENTER)
            x = target.left + (target.right - target.left - width) / 2;
        if (format & DT_RIGHT)
            x = target.right - width;
        PaintLine(*dc, layout, l, x, top, clip);
        top += lineHeight;
    }
    return height;
}

}  // namespace win
