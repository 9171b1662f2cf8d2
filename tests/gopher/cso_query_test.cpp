/*
 * Checks the exact lines sent to a CSO server: the quick query, the request for the field list,
 * and the query built from a lookup form. The first two are compared directly, and the form's
 * lines come from a table of criteria and returned fields run through CsoQueryLine. Typed text
 * must stay within its one line and its length limit.
 */
#include "gopher/cso_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// CR and LF each become a blank, hence the two blanks before "fields". Left in, they would end the
// line and start a second command. The typed text is cut to 79 characters.
TEST(CsoQuery, QuickQuery) {
    EXPECT_EQ(QuickCsoQueryLine("smith"), "query name =smith\r\n");
    EXPECT_EQ(QuickCsoQueryLine("smith\r\nfields"), "query name =smith  fields\r\n");
    EXPECT_EQ(QuickCsoQueryLine(std::string(90, 'q')),
              "query name =" + std::string(79, 'q') + "\r\n");
}

TEST(CsoQuery, FieldsRequest) {
    EXPECT_EQ(CsoFieldsRequestLine(), "fields\r\n");
}

const std::string kHundredVs(100, 'v');

// returned matters only when defaultFields is false. Otherwise the line has no return part, even
// if fields are listed.
struct QueryCase {
    const char* name;
    std::vector<CsoCriterion> criteria;
    bool defaultFields;
    std::vector<std::string_view> returned;
    std::string line;
};

// Each criterion and each returned field writes a blank after itself, so the lines end in a blank
// before CR LF. StartsWith puts a star after the value and Contains one on both sides. The
// 79-character cut applies to the value alone, so the stars come on top. An empty selection still
// writes "return".
const QueryCase kCases[] = {
    {"StartsWithReturningTwoFields",
     {{"name", CsoMatch::StartsWith, "smith"}},
     false,
     {"name", "email"},
     "query name=smith* return name email \r\n"},
    {"DefaultFieldsLeaveOutReturn",
     {{"name", CsoMatch::Equals, "smith"}},
     true,
     {"name", "email"},
     "query name=smith \r\n"},
    {"AndWithContainsOnTheSecond",
     {{"name", CsoMatch::Equals, "smith"}, {"email", CsoMatch::Contains, "jo"}},
     true,
     {},
     "query name=smith email=*jo* \r\n"},
    {"ReturnWithNothingSelected",
     {{"name", CsoMatch::Equals, "x"}},
     false,
     {},
     "query name=x return \r\n"},
    {"TypedLineBreaksAndTabsBecomeBlanks",
     {{"name", CsoMatch::Equals, "a\r\nquit\tb"}},
     true,
     {},
     "query name=a  quit b \r\n"},
    {"ValueKeeps79Characters",
     {{"name", CsoMatch::Contains,
       std::string_view("vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv"
                        "vvvvvvvvvvvvvvvvvvvvvvvv")}},
     true,
     {},
     "query name=*" + std::string(79, 'v') + "* \r\n"},
    {"CriterionWithoutFieldIsLeftOut",
     {{"", CsoMatch::Equals, "smith"}, {"phone", CsoMatch::StartsWith, "555"}},
     true,
     {},
     "query phone=555* \r\n"},
};

void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.name;
}

class LookupForm : public testing::TestWithParam<QueryCase> {};

TEST_P(LookupForm, BuildsTheQueryLine) {
    const QueryCase& c = GetParam();
    EXPECT_EQ(CsoQueryLine(c.criteria, c.defaultFields, c.returned), c.line);
}

INSTANTIATE_TEST_SUITE_P(Queries, LookupForm, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
