#include "platform/asset_serving.h"

#include <gtest/gtest.h>

#include <map>

using namespace kestrova::platform;

namespace {

const std::string kPng("\x89PNG\r\n\x1a\n rest of a picture", 26);

// A small table with a page for every lookup, so that each rule shows in the answer.
std::optional<std::string> fake_table(std::string_view path) {
    static const std::map<std::string, std::string, std::less<>> files{
        {"/index.html", "the page"},
        {"/guide.html", "guide"},
        {"/docs/index.html", "docs"},
        {"/a b.txt", "spaced"},
        {"/data.json", "{}"},
        {"/app.js", "js"},
        {"/app.css", "css"},
        {"/pic.png", kPng},
        {"/broken.png", "not a picture"},
        {"/pic.bin", kPng},
        {"/font.ttf", "glyphs"},
    };
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

TEST(AssetServing, FindsThePathThenHtmlThenIndexThenThePage) {
    struct Case {
        const char* request;
        const char* body;
        const char* type;
    } cases[] = {
        {"", "the page", "text/html"},
        {"/", "the page", "text/html"},
        {"/index.html?lang=en", "the page", "text/html"},
        {"/index.html#top", "the page", "text/html"},
        {"/guide", "guide", "text/html"},               // + ".html"
        {"/guide/", "guide", "text/html"},              // one trailing "/" dropped
        {"/guide.html?x=/docs#y", "guide", "text/html"},
        {"/docs", "docs", "text/html"},                 // + "/index.html"
        {"/docs/", "docs", "text/html"},
        {"/docs//", "the page", "text/html"},           // only one "/" is dropped
        {"/docs%2Findex.html", "docs", "text/html"},    // decoded before the lookup
        {"/guide%2F", "the page", "text/html"},         // decoded after the "/" was dropped
        {"/a%20b.txt", "spaced", "text/plain"},
        {"/a%20b.txt?q=%41", "spaced", "text/plain"},
        {"/a%2", "the page", "text/html"},              // a cut escape stays as written
        {"/missing", "the page", "text/html"},
        {"/catalog/absent.json", "the page", "text/html"},
        {"/data.json", "{}", "application/json"},
        {"/app.js", "js", "text/javascript"},
        {"/app.css", "css", "text/css"},
        {"/font.ttf", "glyphs", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        auto reply = serve_from(c.request, fake_table);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(reply.content_type, c.type);
    }
}

TEST(AssetServing, PngIsKnownByItsBytesNotItsName) {
    struct Case {
        const char* request;
        const char* type;
    } cases[] = {
        {"/pic.png", "image/png"},
        {"/pic.bin", "image/png"},
        {"/broken.png", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(serve_from(c.request, fake_table).content_type, c.type) << c.request;
}

TEST(AssetServing, TableWithoutAPageAnswersNotFound) {
    auto reply = serve_from("/anything", [](std::string_view) { return std::optional<std::string>(); });
    EXPECT_EQ(reply.status, 404);
}

}  // namespace
