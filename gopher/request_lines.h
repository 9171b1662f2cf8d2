// The request lines that carry something besides a selector: attribute and
// view requests of Gopher+, and index-search words. Words the user typed
// never reach the wire raw: a TAB, CR or LF in them would end the request
// early or start another one, so each becomes a blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A CR or LF would end the request line early and start another one.
bool HoldsLineBreak(std::string_view text);

// Replaces every TAB, CR and LF by a blank.
std::string WithoutLineBreaks(std::string_view text);

// selector TAB '!' CR LF; an empty selector sends TAB '!' CR LF alone.
std::string AttributeRequestLine(std::string_view selector);

// The view name of a +VIEWS line: the text before its first ':' (the whole
// line when it has none), without trailing blanks.
std::string_view ViewNameOfLine(std::string_view viewLine);

// selector TAB '+' view name CR LF; nothing when the name holds a TAB, CR
// or LF (the caller shows the idle banner and fetches nothing).
std::optional<std::string> ViewRequestLine(std::string_view selector, std::string_view viewName);

inline constexpr std::size_t kMaxSearchWords = 255;

// selector TAB words CR LF, the words cut to 255 characters.
std::string SearchRequestLine(std::string_view selector, std::string_view words);
