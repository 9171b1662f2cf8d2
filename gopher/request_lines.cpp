/*
 * Builds complete request lines as strings for the caller to send. Search words are cleaned, a
 * view name holding a break is turned down, and the selector is copied as given.
 */
#include "gopher/request_lines.h"

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string clean(text);
    for (char& c : clean) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return clean;
}

std::string AttributeRequestLine(std::string_view selector) {
    return std::string(selector) + "\t!\r\n";
}

std::string_view ViewNameOfLine(std::string_view viewLine) {
    std::string_view name = viewLine.substr(0, viewLine.find(':'));
    // "text/plain : <2k>" is cut to "text/plain " and then to "text/plain".
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

std::optional<std::string> ViewRequestLine(std::string_view selector, std::string_view viewName) {
    if (viewName.find_first_of("\t\r\n") != std::string_view::npos)
        return std::nullopt;
    return std::string(selector) + "\t+" + std::string(viewName) + "\r\n";
}

std::string SearchRequestLine(std::string_view selector, std::string_view words) {
    // Cutting first is enough, because cleaning swaps characters one for one and never lengthens
    // the words.
    return std::string(selector) + "\t" + WithoutLineBreaks(words.substr(0, kMaxSearchWords)) +
           "\r\n";
}
