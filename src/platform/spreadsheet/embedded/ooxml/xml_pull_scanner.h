#pragma once
// A small pull scanner over a part read in pieces: it hands out one tag or text at a time as views into its
// buffer, so that a sheet of a million rows is read without building a tree or allocating per cell. It checks
// only what its callers need; the parts around <sheetData> go through pugixml, which checks them fully.

#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

class XmlPullScanner {
  public:
    enum class Kind { StartTag, EndTag, Text, Other, End };
    struct Token {
        Kind kind = Kind::End;
        std::string_view raw;         // the token as it stands in the part
        std::string_view name;        // local name of a tag
        std::string_view attributes;  // the text between a start tag's name and its end
        bool selfClosing = false;
        bool cdata = false;  // a Text token from <![CDATA[...]]>: no entities to decode
        std::string_view cdataText;
    };

    // startOffset: where the source's first byte lies in the part (a piece of rows scanned on its own).
    XmlPullScanner(ByteSource& source, std::string partName, std::uint64_t startOffset = 0);
    // The next token; views stay valid until the following call. Throws PackageError on broken XML.
    const Token& next();
    // Where the current token starts, in bytes from the start of the part.
    std::uint64_t offset() const { return consumedBefore_ + tokenStart_; }
    const std::string& partName() const { return partName_; }
    // Right after a cell's start tag: when all that follows up to </c> is <v>text</v> with text free of
    // references and carriage returns, and it is read already, hands out the text and moves past </c>. The
    // common cell then costs one token instead of five.
    bool takePlainValue(std::string_view& text);
    // Hands out the bytes read ahead of the current position and counts them as consumed: the caller reads
    // on from the source itself. position() is where they start.
    std::string_view takeReadAhead();
    std::uint64_t position() const { return consumedBefore_ + begin_; }
    [[noreturn]] void fail(const char* what) const;

    // Calls visit(localName, rawValue) for each attribute of a start tag's attribute text.
    template <typename Visit>
    void forEachAttribute(std::string_view attributes, Visit&& visit) const;

  private:
    // Makes at least one more byte available after position; false at the end of the part.
    bool fill(std::size_t& position);
    bool scanTo(std::size_t& position, std::string_view terminator);
    // Comments, CDATA sections, declarations and processing instructions.
    const Token& markupToken(std::size_t position);

    ByteSource& source_;
    std::string partName_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0, tokenStart_ = 0;
    std::uint64_t consumedBefore_ = 0;
    bool exhausted_ = false;
    Token token_;
};

template <typename Visit>
void XmlPullScanner::forEachAttribute(std::string_view text, Visit&& visit) const {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (;;) {
        while (i < n && blank(text[i]))
            ++i;
        if (i >= n || text[i] == '/')
            return;
        const std::size_t nameStart = i;
        while (i < n && text[i] != '=' && !blank(text[i]))
            ++i;
        std::string_view name = text.substr(nameStart, i - nameStart);
        while (i < n && blank(text[i]))
            ++i;
        if (i >= n || text[i] != '=')
            fail("属性缺少“=”");
        ++i;
        while (i < n && blank(text[i]))
            ++i;
        if (i >= n || (text[i] != '"' && text[i] != '\''))
            fail("属性值缺少引号");
        const char quote = text[i++];
        const std::size_t valueStart = i;
        while (i < n && text[i] != quote)
            ++i;
        if (i >= n)
            fail("属性值缺少结束引号");
        const auto colon = name.find(':');
        if (colon != std::string_view::npos) {
            if (name.substr(0, colon) == "xmlns")
                name = {};  // namespace declarations are not attributes here
            else
                name = name.substr(colon + 1);
        }
        if (!name.empty() && name != "xmlns")
            visit(name, text.substr(valueStart, i - valueStart));
        ++i;
    }
}

}  // namespace embedded::ooxml
