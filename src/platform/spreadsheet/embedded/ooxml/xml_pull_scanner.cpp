#include "platform/spreadsheet/embedded/ooxml/xml_pull_scanner.h"

#include <algorithm>
#include <cstring>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

constexpr std::size_t kInitialBuffer = std::size_t{64} << 10;
// No text or tag that a cell, a formula or a style can hold comes near this (a cell holds 32,767
// characters): one run beyond it is a bomb that would otherwise grow the buffer without end.
constexpr std::size_t kLongestToken = std::size_t{32} << 20;

bool isNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>';
}

}  // namespace

XmlPullScanner::XmlPullScanner(ByteSource& source, std::string partName, std::uint64_t startOffset)
    : source_(source),
      partName_(std::move(partName)),
      buffer_(kInitialBuffer),
      consumedBefore_(startOffset) {}

bool XmlPullScanner::takePlainValue(std::string_view& text) {
    const char* data = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    if (available < 11 || std::memcmp(data, "<v>", 3) != 0)
        return false;
    const void* open = std::memchr(data + 3, '<', available - 3);
    if (!open)
        return false;
    const auto valueEnd = static_cast<std::size_t>(static_cast<const char*>(open) - data);
    if (available - valueEnd < 8 || std::memcmp(data + valueEnd, "</v></c>", 8) != 0)
        return false;
    const std::string_view value(data + 3, valueEnd - 3);
    if (value.find_first_of("&\r") != std::string_view::npos)
        return false;
    text = value;
    begin_ += valueEnd + 8;
    return true;
}

std::string_view XmlPullScanner::takeReadAhead() {
    const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return rest;
}

void XmlPullScanner::fail(const char* what) const {
    throw PackageError(QStringLiteral("文件已损坏，%1的 XML 格式错误（第 %2 字节处：%3）。")
                           .arg(partLabel(partName_))
                           .arg(offset())
                           .arg(QString::fromUtf8(what)));
}

bool XmlPullScanner::fill(std::size_t& position) {
    if (exhausted_)
        return false;
    // Keep the current token from its start; move it to the front and read behind it.
    if (tokenStart_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + tokenStart_, end_ - tokenStart_);
        consumedBefore_ += tokenStart_;
        position -= tokenStart_;
        begin_ -= tokenStart_;
        end_ -= tokenStart_;
        tokenStart_ = 0;
    }
    if (end_ == buffer_.size()) {
        if (buffer_.size() >= kLongestToken)
            throw PackageError(QStringLiteral("%1中有一段文本超过 %2 MiB，文件可能是恶意构造的，已拒绝打开。")
                                   .arg(partLabel(partName_))
                                   .arg(kLongestToken >> 20));
        buffer_.resize(buffer_.size() * 2);
    }
    const std::size_t got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) {
        exhausted_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool XmlPullScanner::scanTo(std::size_t& position, std::string_view terminator) {
    std::size_t searchFrom = position;
    for (;;) {
        const std::string_view window(buffer_.data() + searchFrom, end_ - searchFrom);
        const auto found = window.find(terminator);
        if (found != std::string_view::npos) {
            position = searchFrom + found + terminator.size();
            return true;
        }
        // Keep the last few bytes: the terminator may straddle the refill.
        searchFrom = end_ - std::min(window.size(), terminator.size() - 1);
        if (!fill(searchFrom))
            return false;
    }
}

const XmlPullScanner::Token& XmlPullScanner::next() {
    tokenStart_ = begin_;
    std::size_t position = begin_;
    token_.selfClosing = false;
    token_.cdata = false;
    if (position == end_ && !fill(position)) {
        token_ = Token{};
        return token_;
    }
    const char* data = buffer_.data();
    if (data[position] != '<') {
        // Text runs to the next tag or the end of the part. Cell texts are short: a plain loop beats a call.
        std::size_t i = position;
        for (;;) {
            while (i < end_ && data[i] != '<')
                ++i;
            if (i < end_ || !fill(i))
                break;
            data = buffer_.data();
        }
        token_.kind = Kind::Text;
        token_.raw = std::string_view(buffer_.data() + tokenStart_, i - tokenStart_);
        begin_ = i;
        return token_;
    }
    while (end_ - position < 2 && fill(position)) {
    }
    data = buffer_.data();
    if (end_ - position >= 2 && (data[position + 1] == '!' || data[position + 1] == '?'))
        return markupToken(position);

    const bool endTag = end_ - position >= 2 && data[position + 1] == '/';
    std::size_t i = position + (endTag ? 2 : 1);
    char quote = 0;
    for (;;) {
        if (i == end_) {
            if (!fill(i))
                fail("标签没有结束");
            data = buffer_.data();
        }
        const char c = data[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '>') {
            break;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            fail("标签中出现“<”");
        }
        ++i;
    }
    position = i + 1;
    const char* tag = data + tokenStart_;
    const std::size_t length = position - tokenStart_;
    const std::size_t nameStart = endTag ? 2 : 1;
    std::size_t nameEnd = nameStart;
    while (nameEnd < length && !isNameEnd(tag[nameEnd]))
        ++nameEnd;
    if (nameEnd == nameStart)
        fail("标签缺少名称");
    token_.name = localName(std::string_view(tag + nameStart, nameEnd - nameStart));
    if (endTag) {
        token_.kind = Kind::EndTag;
        token_.attributes = {};
    } else {
        token_.kind = Kind::StartTag;
        token_.selfClosing = tag[length - 2] == '/';
        token_.attributes = std::string_view(tag + nameEnd, length - nameEnd - (token_.selfClosing ? 2 : 1));
    }
    token_.raw = std::string_view(tag, length);
    begin_ = position;
    return token_;
}

const XmlPullScanner::Token& XmlPullScanner::markupToken(std::size_t position) {
    // Make sure the first bytes are here to tell comments, CDATA and declarations apart.
    while (end_ - position < 9 && fill(position)) {
    }
    const std::string_view head(buffer_.data() + position, std::min<std::size_t>(9, end_ - position));
    token_.name = {};
    token_.attributes = {};
    if (head.starts_with("<!--")) {
        position += 4;
        if (!scanTo(position, "-->"))
            fail("注释没有结束");
        token_.kind = Kind::Other;
    } else if (head.starts_with("<![CDATA[")) {
        position += 9;
        if (!scanTo(position, "]]>"))
            fail("CDATA 没有结束");
        token_.kind = Kind::Text;
        token_.cdata = true;
    } else {
        position += 2;
        if (!scanTo(position, head[1] == '?' ? "?>" : ">"))
            fail("声明没有结束");
        token_.kind = Kind::Other;
    }
    token_.raw = std::string_view(buffer_.data() + tokenStart_, position - tokenStart_);
    if (token_.cdata)
        token_.cdataText = token_.raw.substr(9, token_.raw.size() - 12);
    begin_ = position;
    return token_;
}

}  // namespace embedded::ooxml
