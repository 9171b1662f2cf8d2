// The queries the phone-book dialogs send. Each is a complete request line:
// a TAB, CR or LF in a value or a field name becomes a blank, so what the
// user types can never end the request early or add a second command.
#pragma once

#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxCsoValue = 79;

// "fields" CR LF: asks the server to describe its fields.
std::string CsoFieldsRequestLine();

// The quick lookup: "query name =" and the name, CR LF.
std::string QuickCsoQueryLine(std::string_view name);

enum class CsoMatch { Equals, StartsWith, Contains };

struct CsoCriterion {
    std::string_view field;
    CsoMatch match = CsoMatch::Equals;
    std::string_view value;
};

// "query ", each criterion as field=value shaped by its match and followed
// by a blank, then, unless the server's default fields are wanted,
// "return " and each returned field followed by a blank; CR LF. A criterion
// without a field (a form with no indexed field) is left out.
std::string CsoQueryLine(std::span<const CsoCriterion> criteria, bool defaultFields,
                         std::span<const std::string_view> returned);
