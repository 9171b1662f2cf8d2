/*
 * Checks how a menu item whose selector starts with URL: is judged and followed. WebLinkOf sorts
 * it by type and selector into external, gopher, refused or none, and for a gopher address also
 * returns the parsed host, port, type and selector. PointItemAtUrl then writes those parts into an
 * item, which either takes them all or stays as it was.
 */
#include "gopher/web_link.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WebLinkCase {
    const char* name;
    char type;
    std::string selector;
    WebLinkKind kind;
};

// Keeps failure messages down to the name of the case.
void PrintTo(const WebLinkCase& c, std::ostream* out) {
    *out << c.name;
}

class WebLinkOfItem : public testing::TestWithParam<WebLinkCase> {};

TEST_P(WebLinkOfItem, SaysWhatTheItemLinksTo) {
    const WebLinkCase& c = GetParam();
    const WebLink link = WebLinkOf(c.type, c.selector);
    EXPECT_EQ(link.kind, c.kind);
    if (c.kind != WebLinkKind::None) {
        // The address is what follows the four characters URL:, and it is filled in for refused
        // links too.
        EXPECT_EQ(link.url, c.selector.substr(4));
    }
    EXPECT_EQ(link.gopher.has_value(), c.kind == WebLinkKind::Gopher);
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, WebLinkOfItem,
    testing::Values(
        WebLinkCase{"Https", 'h', "URL:https://example.org/a?b=c#d", WebLinkKind::External},
        WebLinkCase{"HttpInCapitals", 'h', "URL:HTTP://example.org/", WebLinkKind::External},
        WebLinkCase{"Ftp", 'h', "URL:ftp://example.org/pub/", WebLinkKind::External},
        WebLinkCase{"Gemini", 'h', "URL:gemini://example.org/", WebLinkKind::External},
        WebLinkCase{"Mailto", 'h', "URL:mailto:someone@example.org", WebLinkKind::External},
        WebLinkCase{"Gopher", 'h', "URL:gopher://127.0.0.1:7070/1/x", WebLinkKind::Gopher},
        WebLinkCase{"MalformedGopher", 'h', "URL:gopher://[::1]/", WebLinkKind::Refused},
        WebLinkCase{"LeadingDash", 'h', "URL:-x", WebLinkKind::Refused},
        WebLinkCase{"DashOption", 'h', "URL:--help", WebLinkKind::Refused},
        WebLinkCase{"File", 'h', "URL:file:///etc/passwd", WebLinkKind::Refused},
        WebLinkCase{"Javascript", 'h', "URL:javascript:alert(1)", WebLinkKind::Refused},
        WebLinkCase{"Data", 'h', "URL:data:text/html,hi", WebLinkKind::Refused},
        WebLinkCase{"OtherScheme", 'h', "URL:ssh://example.org", WebLinkKind::Refused},
        WebLinkCase{"SchemeAlone", 'h', "URL:https:", WebLinkKind::Refused},
        WebLinkCase{"NoHost", 'h', "URL:https://", WebLinkKind::Refused},
        WebLinkCase{"MailtoNobody", 'h', "URL:mailto:", WebLinkKind::Refused},
        WebLinkCase{"NoScheme", 'h', "URL:example.org", WebLinkKind::Refused},
        WebLinkCase{"Empty", 'h', "URL:", WebLinkKind::Refused},
        WebLinkCase{"Blank", 'h', "URL:https://example.org/a b", WebLinkKind::Refused},
        WebLinkCase{"BlankBefore", 'h', "URL: https://example.org/", WebLinkKind::Refused},
        WebLinkCase{"LineBreak", 'h', "URL:https://example.org/\nx", WebLinkKind::Refused},
        WebLinkCase{"HtmlDocument", 'h', "/page.html", WebLinkKind::None},
        WebLinkCase{"PrefixInLowerCase", 'h', "url:https://example.org/", WebLinkKind::None},
        WebLinkCase{"OtherType", '0', "URL:https://example.org/", WebLinkKind::None}));

TEST(WebLinkOf, AGopherLinkCarriesItsItem) {
    // The first character of the path, 0, is the type, and the rest is the selector with %20
    // decoded.
    const WebLink link = WebLinkOf('h', "URL:gopher://h.test:7070/0/read%20me");
    ASSERT_TRUE(link.gopher);
    EXPECT_EQ(link.gopher->host, "h.test");
    EXPECT_EQ(link.gopher->port, 7070);
    EXPECT_EQ(link.gopher->type, '0');
    EXPECT_EQ(link.gopher->selector, "/read me");
}

TEST(PointItemAtUrl, MakesTheItemTheUrlsAndKeepsItsTitle) {
    GopherItem item;
    ASSERT_TRUE(item.setStrings("Search elsewhere", "URL:gopher://...", "menu.test"));
    item.type = 'h';
    item.port = 70;
    item.gopherPlus = 1;
    // %09 decodes to a tab, which parts the selector /find from the search words, so type 7 turns
    // into 1.
    const WebLink link = WebLinkOf('h', "URL:gopher://h.test:65535/7/find%09two%20words");
    ASSERT_TRUE(link.gopher);
    ASSERT_TRUE(PointItemAtUrl(item, *link.gopher));
    EXPECT_EQ(item.display(), "Search elsewhere");
    EXPECT_EQ(item.type, '1') << "a search with its words asks for the results";
    EXPECT_EQ(item.selector(), "/find\ttwo words");
    EXPECT_EQ(item.host(), "h.test");
    // The field is 16 bits wide and signed, so 65535 is stored as -1 and needs the cast to be read
    // back.
    EXPECT_EQ(static_cast<std::uint16_t>(item.port), 65535);
    EXPECT_EQ(item.gopherPlus, 0);
}

TEST(PointItemAtUrl, RefusesWhatItsFieldsCannotHold) {
    GopherItem item;
    ASSERT_TRUE(item.setStrings("Link", "URL:x", "menu.test"));
    item.type = 'h';
    const std::string longHost(GopherItem::kHostCapacity, 'h');
    // A string as long as the capacity is already too long. WebLinkOf still accepts both
    // addresses, so the refusal comes from PointItemAtUrl. In each address the other part would
    // fit, and the checks below would show an item changed halfway.
    const std::string longSelector(GopherItem::kSelectorCapacity, 's');
    for (const std::string& url :
         {"gopher://" + longHost + "/1x", "gopher://h.test/1" + longSelector}) {
        const WebLink link = WebLinkOf('h', "URL:" + url);
        ASSERT_TRUE(link.gopher) << url;
        EXPECT_FALSE(PointItemAtUrl(item, *link.gopher));
        EXPECT_EQ(item.type, 'h');
        EXPECT_EQ(item.selector(), "URL:x");
        EXPECT_EQ(item.host(), "menu.test");
    }
}

}  // namespace
