/*
 * Tests CXmlElement, which loads an XML file and hands out its root's children one object at a
 * time. Each GetFirstChild or GetNextSibling call returns a new object that the caller owns, held
 * here in a unique_ptr, and GetChildText reads the text of a direct child. The tests cover
 * document order, conversion of text to the ANSI code page, single-byte encodings, partial reads
 * and object lifetimes. They also cover files that must fail to load, including those past the
 * size, element and depth bounds.
 */
#include "support/XmlFiles.h"
#include "platform/xml/CXmlElement.h"
#include "platform/xml/XmlDocument.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Element = std::unique_ptr<CXmlElement>;

std::string Nested(int nDepth)
{
    // Nested(2) gives <e><e></e></e>, that is nDepth elements, each inside the one before.
    std::string str;
    for (int i = 0; i < nDepth; ++i)
        str += "<e>";
    for (int i = 0; i < nDepth; ++i)
        str += "</e>";
    return str;
}

// The tags of the element's children, by walking them as the page does.
std::vector<std::string> ChildTexts(const CXmlElement& parent, LPCSTR pszTag)
{
    std::vector<std::string> texts;
    // Each step replaces the owned child with its next sibling, and the loop ends when that is
    // null.
    for (Element child(parent.GetFirstChild()); child; child.reset(child->GetNextSibling())) {
        CString strText;
        // Gives "(none)" when the child has no such tag, and an empty string when the tag exists
        // but holds no text.
        texts.push_back(child->GetChildText(pszTag, strText) ? strText.GetString() : "(none)");
    }
    return texts;
}

TEST(XmlElement, WalksTheRootsChildrenInDocumentOrder)
{
    XmlFiles files;
    CXmlElement root;
    ASSERT_TRUE(root.LoadXmlFile(files.Write("<?xml version=\"1.0\"?>\n<!-- units -->\n<units>\n"
                                             "  <a><val1>U+006B</val1><val2>U+0057</val2></a>\n"
                                             "  <b/>\n"
                                             "  <c><val2>x</val2><val1></val1></c>\n"
                                             "  <d><inner><val1>deep</val1></inner><val1>2<![CDATA[<3>]]>&amp;</val1></d>\n"
                                             "</units>\n").c_str()));
    // Element a gives U+006B, b has no val1, and c's val1 is empty. d's direct val1 joins 2, the
    // CDATA <3> and the unescaped &, while inner's val1 is not taken.
    EXPECT_EQ((std::vector<std::string>{"U+006B", "(none)", "", "2<3>&"}), ChildTexts(root, "val1"));
    EXPECT_EQ((std::vector<std::string>{"U+0057", "(none)", "x", "(none)"}), ChildTexts(root, "val2"));
    // Tags are compared exactly.
    EXPECT_EQ((std::vector<std::string>{"(none)", "(none)", "(none)", "(none)"}), ChildTexts(root, "VAL1"));
}

TEST(XmlElement, GivesTextInTheAnsiCodePage)
{
    XmlFiles files;
    CXmlElement root;
    // The two-byte UTF-8 input comes back as one byte in the ANSI code page.
    ASSERT_TRUE(root.LoadXmlFile(files.Write("<units><u><val1>\xC2\xB0" "C</val1></u></units>").c_str()));
    Element unit(root.GetFirstChild());
    ASSERT_TRUE(unit);
    CString strText;
    ASSERT_TRUE(unit->GetChildText("val1", strText));
    EXPECT_EQ(std::string("\xB0" "C"), strText.GetString());
}

// Not every XmlLite reads single-byte encodings (Wine's reads none): the
// object reads them itself, whatever the reader.
TEST(XmlElement, ReadsDocumentsDeclaredInSingleByteEncodings)
{
    for (const char* pszDeclaration :
         {"encoding=\"ISO-8859-1\"", "encoding=\"ISO-8859-2\"", "encoding=\"windows-1250\"",
          "encoding='iso-8859-15'", "encoding = \"Windows-1252\""}) {
        SCOPED_TRACE(pszDeclaration);
        XmlFiles files;
        CXmlElement root;
        ASSERT_TRUE(root.LoadXmlFile(files.Write(std::string("<?xml version=\"1.0\" ") + pszDeclaration
                                                 + "?>\n<units><u><val1>\xB0" "C</val1></u></units>\n")
                                         .c_str()));
        Element unit(root.GetFirstChild());
        ASSERT_TRUE(unit);
        CString strText;
        ASSERT_TRUE(unit->GetChildText("val1", strText));
        EXPECT_EQ(std::string("\xB0" "C"), strText.GetString());
    }
}

// A caller that keeps only the first children needs no more of the file: what
// follows them is not read, so neither its size nor its faults count.
TEST(XmlElement, ReadsOnlyAsFarAsTheRootChildrenAskedFor)
{
    XmlFiles files;
    std::string strMany = "<r><a><v>1</v></a><b/><c><v>3</v></c>";
    // kXmlMaxElements <d/> children plus the earlier elements exceed the element bound, and the
    // unclosed tag makes the document malformed.
    for (int i = 0; i < kXmlMaxElements; ++i)
        strMany += "<d/>";
    const std::string strPath = files.Write(strMany + "<unclosed>");
    CXmlElement root;
    EXPECT_FALSE(root.LoadXmlFile(strPath.c_str()));
    // With a limit of 3, only a, b and c are read, so neither the bound nor the fault is reached.
    ASSERT_TRUE(root.LoadXmlFile(strPath.c_str(), 3));
    EXPECT_EQ((std::vector<std::string>{"1", "(none)", "3"}), ChildTexts(root, "v"));
    // One child more than the file's first three reaches into what is read only now.
    EXPECT_FALSE(root.LoadXmlFile(files.Write("<r><a/><b/><c/><d><e></d></r>").c_str(), 4));
    // The fourth child, d, holds the unclosed e, and stopping at three children avoids it.
    EXPECT_TRUE(root.LoadXmlFile(files.Write("<r><a/><b/><c/><d><e></d></r>").c_str(), 3));
}

TEST(XmlElement, ObjectsHandedOutOutliveTheRoot)
{
    XmlFiles files;
    auto root = std::make_unique<CXmlElement>();
    ASSERT_TRUE(root->LoadXmlFile(files.Write("<r><a><val1>1</val1></a><b><val1>2</val1></b></r>").c_str()));
    Element first(root->GetFirstChild());
    // The root is released first and then the first child, yet second must still read its text and
    // find no sibling after b.
    root.reset();
    Element second(first->GetNextSibling());
    first.reset();
    ASSERT_TRUE(second);
    CString strText;
    EXPECT_TRUE(second->GetChildText("val1", strText));
    EXPECT_STREQ("2", strText);
    EXPECT_EQ(nullptr, second->GetNextSibling());
}

TEST(XmlElement, AnElementWithoutChildrenHasNoFirstChild)
{
    XmlFiles files;
    CXmlElement root;
    // Text alone gives no child element.
    ASSERT_TRUE(root.LoadXmlFile(files.Write("<units>text only</units>").c_str()));
    EXPECT_EQ(nullptr, root.GetFirstChild());
    EXPECT_EQ(nullptr, root.GetNextSibling());
}

struct UnreadFile
{
    const char* pszWhat;
    std::string strBytes;
};

// Gives googletest the case's description to print in place of its bytes.
void PrintTo(const UnreadFile& file, std::ostream* pStream)
{
    *pStream << file.pszWhat;
}

class XmlElementNotRead : public testing::TestWithParam<UnreadFile>
{
};

TEST_P(XmlElementNotRead, LoadsAsNotReadAndLeavesTheObjectEmpty)
{
    XmlFiles files;
    CXmlElement root;
    // A good load comes first, so the test also shows that a failed load clears what the object
    // held.
    ASSERT_TRUE(root.LoadXmlFile(files.Write("<r><a/></r>").c_str()));
    EXPECT_FALSE(root.LoadXmlFile(files.Write(GetParam().strBytes).c_str()));
    EXPECT_EQ(nullptr, root.GetFirstChild());
    CString strText;
    EXPECT_FALSE(root.GetChildText("a", strText));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlElementNotRead,
    testing::Values(
        UnreadFile{"empty", ""},
        UnreadFile{"not XML", "units: kW, degC"},
        UnreadFile{"unclosed root", "<units><a></a>"},
        UnreadFile{"crossed tags", "<units><a><b></a></b></units>"},
        UnreadFile{"wrong end tag", "<units><a></b></units>"},
        UnreadFile{"two roots", "<units/><units/>"},
        UnreadFile{"text after the root", "<units/>kW"},
        UnreadFile{"unclosed child", "<units><a><b/>"},
        UnreadFile{"internal DTD",
                   "<!DOCTYPE units [<!ENTITY kw \"kW\">]><units><a><val1>&kw;</val1></a></units>"},
        UnreadFile{"entity expansion",
                   "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;&c;&c;&c;</r>"},
        UnreadFile{"external DTD", "<!DOCTYPE units SYSTEM \"units.dtd\"><units/>"},
        UnreadFile{"nesting past the depth bound", Nested(kXmlMaxDepth + 1)}),
    [](const testing::TestParamInfo<UnreadFile>& info) {
        // The case's description becomes its test name, with each character that is not a letter
        // or digit turned into an underscore, so "not XML" becomes not_XML.
        std::string strName;
        for (const char* p = info.param.pszWhat; *p; ++p)
            strName += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return strName;
    });

TEST(XmlElement, NestingUpToTheDepthBoundIsRead)
{
    XmlFiles files;
    CXmlElement root;
    // Exactly kXmlMaxDepth levels load, while one more fails in the cases above.
    EXPECT_TRUE(root.LoadXmlFile(files.Write(Nested(kXmlMaxDepth)).c_str()));
}

TEST(XmlElement, AMissingFileIsNotRead)
{
    XmlFiles files;
    CXmlElement root;
    EXPECT_FALSE(root.LoadXmlFile(files.Missing().c_str()));
    EXPECT_EQ(nullptr, root.GetFirstChild());
}

// The program starts without a units file as a rule: the reader's library
// costs its start nothing then. Each test runs in a process of its own.
TEST(XmlElement, AMissingFileLoadsNoReader)
{
    // Only a process that has not loaded the library yet can show that a missing file does not
    // load it.
    if (::GetModuleHandleA("xmllite.dll") != nullptr)
        GTEST_SKIP() << "an earlier test of this process has loaded the reader";
    XmlFiles files;
    CXmlElement root;
    EXPECT_FALSE(root.LoadXmlFile(files.Missing().c_str()));
    // A missing file fails before the reader library is loaded, and only the first real file loads
    // it.
    EXPECT_EQ(nullptr, ::GetModuleHandleA("xmllite.dll"));
    ASSERT_TRUE(root.LoadXmlFile(files.Write("<units/>").c_str()));
    EXPECT_NE(nullptr, ::GetModuleHandleA("xmllite.dll"));
}

TEST(XmlElement, AFileBeyondTheSizeBoundIsNotRead)
{
    XmlFiles files;
    CXmlElement root;
    // One byte past kXmlMaxFileBytes.
    EXPECT_FALSE(root.LoadXmlFile(files.WriteSized(kXmlMaxFileBytes + 1).c_str()));
}

TEST(XmlElement, MoreElementsThanTheBoundAreNotRead)
{
    XmlFiles files;
    std::string strMany = "<r>";
    // Counting the root, this gives kXmlMaxElements elements, which is accepted, while one more
    // <a/> exceeds the bound.
    for (int i = 1; i < kXmlMaxElements; ++i)
        strMany += "<a/>";
    CXmlElement root;
    EXPECT_TRUE(root.LoadXmlFile(files.Write(strMany + "</r>").c_str()));
    EXPECT_FALSE(root.LoadXmlFile(files.Write(strMany + "<a/></r>").c_str()));
}

} // namespace
