/*
 * Parses short documents and compares the events that reach the handler, written as one string,
 * along with the verdict that parseXml returns.
 */
#include "engine/io/SaxParser.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <string>

namespace engine {
namespace {

// An element becomes "(name key=value" and its end ")", while text stands in quotes. Text that
// arrived in two pieces would therefore show as two quoted parts.
struct Transcript : SaxHandler {
    void startElement(std::string_view name, XmlAttributes attributes) override {
        seen.append("(").append(name);
        for (const auto& [key, value] : attributes)
            seen.append(" ").append(key).append("=").append(value);
        // Starts a second parse from inside a callback of the first, on the same handler; the
        // outer parse must go on undisturbed.
        if (name == "include")
            parseXml("<inner/>", *this);
    }
    void endElement(std::string_view) override { seen += ")"; }
    void text(std::string_view text) override { seen.append("'").append(text).append("'"); }

    std::string seen;
};

TEST(SaxParserTest, ReportsWhatComesBeforeAnyFault) {
    // Events before a fault are still delivered: "<a><b/><c x=" gives a and b but not the
    // unfinished c. A repeated attribute keeps its first value and is no fault, while an empty
    // document is one.
    const struct {
        std::string_view document;
        bool sound;
        std::string_view seen;
    } cases[] = {
        {R"(<a x="1 &amp; &lt;é"><b/>t&amp;u</a>)", true, "(a x=1 & <é(b)'t&u')"},
        {R"(<a x="1" x="2" y="3"><b/></a>)", true, "(a x=1 y=3(b))"},
        {"<a><include/><b/></a>", true, "(a(include(inner))(b))"},
        {"<a><b/><c x=", false, "(a(b)"},
        {"<a><b></c><d/></a>", false, "(a(b"},
        {"", false, ""},
    };
    for (const auto& [document, sound, seen] : cases) {
        Transcript transcript;
        EXPECT_EQ(parseXml(document, transcript), sound) << document;
        EXPECT_EQ(transcript.seen, seen);
    }
}

TEST(SaxParserTest, LoadsNoExternalEntity) {
    const TempFolder folder;
    // The file really exists, so the secret stays out because the entity is not loaded and not
    // because the path is wrong.
    const std::string path = folder.write("private.txt", "secret");
    Transcript transcript;
    EXPECT_FALSE(parseXml("<!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + path + "'>]><a>&e;</a>", transcript));
    EXPECT_THAT(transcript.seen, testing::Not(testing::HasSubstr("secret")));
}

} // namespace
} // namespace engine
