#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace kestrel::test {
namespace {

// A run written compactly: text, colour ("" = none, else #RRGGBBAA), bold, italic, size.
struct R {
    std::string text;
    std::string color;
    bool bold = false;
    bool italic = false;
    float size = 0;
};

std::string Hex(const Color& c) {
    char buf[10];
    auto b = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

std::vector<R> Simplify(const std::vector<TextRun>& runs) {
    std::vector<R> out;
    for (const auto& r : runs) out.push_back({r.text, r.hasColor ? Hex(r.color) : "", r.bold, r.italic, r.size});
    return out;
}

bool operator==(const R& a, const R& b) {
    return a.text == b.text && a.color == b.color && a.bold == b.bold && a.italic == b.italic && a.size == b.size;
}

void PrintTo(const R& r, std::ostream* os) {
    *os << "{'" << r.text << "' " << r.color << (r.bold ? " b" : "") << (r.italic ? " i" : "");
    if (r.size != 0) *os << " size " << r.size;
    *os << "}";
}

struct ParseCase {
    std::string input;
    std::vector<R> runs;
};

TEST(RichTextTest, ParsesTagsIntoRuns) {
    const std::vector<ParseCase> cases = {
        {"plain", {{"plain", ""}}},
        {"", {}},
        {"<color=#1B87DD>Kes</color>trel", {{"Kes", "#1B87DDFF"}, {"trel", ""}}},
        {"<color=#FF000080>half</color>", {{"half", "#FF000080"}}},
        {"<color=red>r<color=#00FF00>g</color>r</color>", {{"r", "#FF0000FF"}, {"g", "#00FF00FF"}, {"r", "#FF0000FF"}}},
        {"<b>bo<i>th</i></b><size=20>s</size>",
         {{"bo", "", true}, {"th", "", true, true}, {"s", "", false, false, 20}}},
        {"<COLOR=Orange>x</Color>", {{"x", "#FFA500FF"}}},
        {"<color=\"#F00\">x</color>", {{"x", "#FF0000FF"}}},
        {"<size=48px>big</size>", {{"big", "", false, false, 48}}},
        // A tag left open runs to the end of the text.
        {"Kes<color=#1B87DD>trel", {{"Kes", ""}, {"trel", "#1B87DDFF"}}},
        {"<b>all bold", {{"all bold", "", true}}},
        // Closing tags end the innermost open tag of their own kind.
        {"<b><color=red>x</b>y</color>", {{"x", "#FF0000FF", true}, {"y", "#FF0000FF"}}},
        // Empty tag pairs leave nothing behind.
        {"a<color=red></color>b", {{"ab", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Simplify(RichText::Parse(c.input)), c.runs);
    }
}

TEST(RichTextTest, MalformedTagsShowAsPlainText) {
    const std::vector<std::string> shownAsIs = {
        "<color=#12345>x</color>",  // bad hex, so the closing tag has nothing to close either
        "<color=#GGGGGG>x",
        "<color=nocolour>x",
        "<color=>x",
        "<color=red",  // no '>'
        "a < b > c",
        "</color>x</b></i></size>",  // nothing open
        "<foo>bar</foo>",
        "<size=0>x",
        "<size=-3>x",
        "<size=abc>x",
        "<>",
        "<<b>",  // the first '<' is text, the tag after it is real: checked below
    };
    for (size_t i = 0; i + 1 < shownAsIs.size(); ++i) {
        SCOPED_TRACE(shownAsIs[i]);
        EXPECT_EQ(RichText::Strip(shownAsIs[i]), shownAsIs[i]);
    }
    EXPECT_EQ(Simplify(RichText::Parse("<<b>x")), (std::vector<R>{{"<", ""}, {"x", "", true}}));
    // A good tag still works beside a broken one.
    EXPECT_EQ(Simplify(RichText::Parse("<color=#XYZ>a<color=red>b")),
              (std::vector<R>{{"<color=#XYZ>a", ""}, {"b", "#FF0000FF"}}));
}

TEST(RichTextTest, CountsVisibleCharactersAsCodePoints) {
    EXPECT_EQ(RichText::CharacterCount("<color=red>Привет</color> \xF0\x9F\x91\x8B"), 8);
    EXPECT_EQ(RichText::CharacterCount("<b></b>"), 0);
    // Broken UTF-8 counts byte by byte instead of failing.
    EXPECT_EQ(Utf8::Length("a\xFF\xC3"), 3);
    EXPECT_EQ(Utf8::Length("\xE2\x82"), 2);
    // An index in characters maps to a byte offset, so a tag can be inserted between characters.
    const std::string name = "Été!";
    std::string coloured = name;
    coloured.insert(Utf8::ByteOffset(name, 2), "<color=#1B87DD>");
    EXPECT_EQ(Simplify(RichText::Parse(coloured)), (std::vector<R>{{"Ét", ""}, {"é!", "#1B87DDFF"}}));
    EXPECT_EQ(Utf8::ByteOffset(name, 99), name.size());
}

TEST(RichTextTest, RandomMarkupNeverBreaksTheParser) {
    const std::string alphabet = "<>/=#\"' colrbisze0123456789ABCDEFx\xC3\xA9\xFF";
    Rng rng(12345);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int len = rng.Range(0, 60);
        for (int i = 0; i < len; ++i) text.push_back(alphabet[rng.Range(0, static_cast<int>(alphabet.size()))]);
        const std::string visible = RichText::Strip(text);
        ASSERT_LE(visible.size(), text.size()) << text;
        for (const TextRun& run : RichText::Parse(text)) ASSERT_FALSE(run.text.empty()) << text;
    }
}

TEST(RichTextTest, LabelParsesLazilyAndHonoursItsSettings) {
    Label label;
    label.SetText("<color=#00FF00>go</color> now");
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_EQ(label.plainText(), "go now");
    EXPECT_EQ(label.characterCount(), 6);
    label.SetColor({1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(label.RunColor(label.runs()[0]).a, 0.5f);  // fading the label fades tagged words
    EXPECT_FLOAT_EQ(label.RunColor(label.runs()[0]).g, 1.0f);
    EXPECT_EQ(label.RunColor(label.runs()[1]), label.color());

    label.SetText("<b>x");
    EXPECT_TRUE(label.runs().at(0).bold);
    label.SetRichText(false);
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_EQ(label.plainText(), "<b>x");
}

}  // namespace
}  // namespace kestrel::test
