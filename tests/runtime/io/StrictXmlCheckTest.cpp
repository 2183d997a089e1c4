/*
 * Checks StrictXmlCheck with tables of short documents: accepted ones must pass, and rejected ones
 * must fail with a message that names the fault. The last test adds extreme nesting and confirms
 * that XmlText::parse refuses what the strict check refuses.
 */
#include <gtest/gtest.h>
#include "runtime/io/StrictXmlCheck.h"
#include "runtime/io/XmlText.h"

using namespace rt;

TEST(StrictXmlCheckTest, WellFormedDocumentsPass) {
    // These sit close to the limits of the grammar: both quote styles, an empty comment, markup
    // characters inside CDATA, names outside ASCII, a space before the closing bracket of an end
    // tag, and "]]" in text, which is allowed as long as no ">" follows.
    const std::vector<std::string> good = {
        "<a/>",
        "<?xml version=\"1.0\"?><a/>",
        "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<a/>\n",
        "<!-- c --><?pi data?><a x=\"1\" y='&lt;&amp;&#65;&#x1F437;'>t&gt;<b/><![CDATA[<&]]><!----></a><?z?>\n",
        "<\xD0\xB4\xD0\xBE\xD0\xBC>\xF0\x9F\x90\xB7</\xD0\xB4\xD0\xBE\xD0\xBC >",
        "<a:b-c.d_e>]]</a:b-c.d_e>",
    };
    for (const auto& text : good) {
        std::string why;
        EXPECT_TRUE(StrictXmlCheck::isWellFormed(text, why)) << text << ": " << why;
    }
}

TEST(StrictXmlCheckTest, FaultsAreNamed) {
    // Each pair is a document and a fragment its message must contain, so the rest of the wording
    // may change freely. The code point 110000 is one past Unicode's last, 10FFFF.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "no root element"},
        {"text<a/>", "text before the root element"},
        {"<a/>text", "text after the root element"},
        {"<a/><b/>", "a second element beside the root"},
        {"<a>&nbsp;</a>", "an undefined entity &nbsp;"},
        {"<a x='&bad'/>", "starts no reference"},
        {"<a>&#0;</a>", "malformed character reference"},
        {"<a>&#x110000;</a>", "beyond Unicode"},
        {"<a>\xC3</a>", "not UTF-8"},
        {"<a>\xC0\xAF</a>", "not UTF-8"},        // an overlong '/'
        {"<a>\xED\xA0\x80</a>", "not UTF-8"},    // a surrogate
        {"<a>\x01</a>", "a character XML does not allow"},
        {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "document type declaration"},
        {"<a><b></a></b>", "</a> closes b"},
        {"<a>", "an unclosed element a"},
        {"<a x='1' x='2'/>", "a repeated attribute x"},
        {"<a x=1/>", "expected a quoted value"},
        {"<a x='<'/>", "a '<' in an attribute value"},
        {"<a>]]></a>", "\"]]>\" in text"},
        {"<a><!-- a -- b --></a>", "\"--\" inside a comment"},
        {"<a/><?xml version='1.0'?>", "not at the start"},
        {"<?xml version='2.0'?><a/>", "version other than 1.x"},
        {"<?xml version='1.0' encoding='latin1'?><a/>", "encoding other than UTF-8"},
        {"<1a/>", "expected a name"},
        {"<a><![CDATA[x</a>", "unfinished CDATA"},
    };
    for (const auto& [text, fault] : bad) {
        std::string why;
        EXPECT_FALSE(StrictXmlCheck::isWellFormed(text, why)) << text;
        EXPECT_NE(why.find(fault), std::string::npos) << text << ": " << why;
    }
}

TEST(StrictXmlCheckTest, DeepNestingIsNoDanger) {
    // A checker that recursed once per element could exhaust the call stack at this depth, so open
    // elements must be tracked without recursion.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    std::string why;
    EXPECT_TRUE(StrictXmlCheck::isWellFormed(text, why)) << why;
    EXPECT_EQ(XmlText::parse("<a>&nbsp;</a>"), nullptr) << "the app's XML reader uses the strict check";
}
