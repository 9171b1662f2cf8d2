/*
 * Composes CSO request lines from field names and values, cutting each value to kMaxCsoValue.
 */
#include "gopher/cso_query.h"

#include "gopher/request_lines.h"

namespace {

// The line end is added after the cleaning, which would otherwise replace it.
std::string Line(std::string_view query) {
    return WithoutLineBreaks(query) + "\r\n";
}

// A value "smi" for field "name" gives "name=smi", "name=smi*" or "name=*smi*" by match, plus a
// closing blank that separates it from what follows.
std::string Criterion(const CsoCriterion& criterion) {
    const std::string_view value = criterion.value.substr(0, kMaxCsoValue);
    std::string text(criterion.field);
    text += '=';
    if (criterion.match == CsoMatch::Contains)
        text += '*';
    text += value;
    if (criterion.match != CsoMatch::Equals)
        text += '*';
    return text + ' ';
}

}  // namespace

std::string CsoFieldsRequestLine() {
    return "fields\r\n";
}

std::string QuickCsoQueryLine(std::string_view name) {
    return Line("query name =" + std::string(name.substr(0, kMaxCsoValue)));
}

std::string CsoQueryLine(std::span<const CsoCriterion> criteria, bool defaultFields,
                         std::span<const std::string_view> returned) {
    std::string query = "query ";
    for (const CsoCriterion& criterion : criteria) {
        if (!criterion.field.empty())
            query += Criterion(criterion);
    }
    if (!defaultFields) {
        query += "return ";
        for (const std::string_view field : returned) {
            query += field;
            query += ' ';
        }
    }
    return Line(query);
}
