#include "platform/spreadsheet/embedded/vba/dir_stream.h"

#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/little_endian.h"

namespace embedded::vba {

namespace {

namespace record {
constexpr std::uint16_t kCodePage = 0x0003;
constexpr std::uint16_t kProjectName = 0x0004;
constexpr std::uint16_t kProjectVersion = 0x0009;
constexpr std::uint16_t kReferenceName = 0x0016;
constexpr std::uint16_t kReferenceNameUnicode = 0x003E;
constexpr std::uint16_t kReferenceOriginal = 0x0033;
constexpr std::uint16_t kReferenceControl = 0x002F;
constexpr std::uint16_t kReferenceExtended = 0x0030;
constexpr std::uint16_t kReferenceRegistered = 0x000D;
constexpr std::uint16_t kReferenceProject = 0x000E;
constexpr std::uint16_t kModules = 0x000F;
constexpr std::uint16_t kModuleName = 0x0019;
constexpr std::uint16_t kModuleNameUnicode = 0x0047;
constexpr std::uint16_t kModuleStreamName = 0x001A;
constexpr std::uint16_t kModuleStreamNameUnicode = 0x0032;
constexpr std::uint16_t kModuleOffset = 0x0031;
constexpr std::uint16_t kModuleProcedural = 0x0021;
constexpr std::uint16_t kModuleNonProcedural = 0x0022;
constexpr std::uint16_t kModuleEnd = 0x002B;
}  // namespace record

// Information records that are all an id, a four-byte size and that many bytes.
bool isSizedInformationRecord(std::uint16_t id) {
    switch (id) {
        case 0x0001:  // system kind
        case 0x004A:  // compatible version
        case 0x0002:  // locale
        case 0x0014:  // locale for invoking
        case 0x0005:  // description, and its Unicode form 0x0040
        case 0x0040:
        case 0x0006:  // help file, and its second form 0x003D
        case 0x003D:
        case 0x0007:  // help context
        case 0x0008:  // library flags
        case 0x000C:  // constants, and their Unicode form 0x003C
        case 0x003C:
            return true;
        default:
            return false;
    }
}

std::u16string utf16(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(readU16(bytes, i, "名称")));
    return text;
}

class RecordCursor {
  public:
    explicit RecordCursor(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    std::size_t position() const { return position_; }
    std::uint16_t peekId() const { return readU16(bytes_, position_, "dir 流记录"); }
    std::uint16_t u16() { return advance(readU16(bytes_, position_, "dir 流记录"), 2); }
    std::uint32_t u32() { return advance(readU32(bytes_, position_, "dir 流记录"), 4); }
    std::string_view take(std::size_t count) {
        requireBytes(bytes_, position_, count, "dir 流记录");
        const std::string_view taken = bytes_.substr(position_, count);
        position_ += count;
        return taken;
    }
    // The body of a record made of its id, a four-byte size and that many bytes.
    std::string_view sized() {
        u16();
        return take(u32());
    }
    void expect(std::uint16_t id) {
        const std::uint16_t found = u16();
        if (found != id)
            throw FormatError(QStringLiteral("dir 流在位置 %1 应为记录 0x%2，却是 0x%3")
                                  .arg(position_ - 2)
                                  .arg(id, 4, 16, QLatin1Char('0'))
                                  .arg(found, 4, 16, QLatin1Char('0')));
    }
    // A size-prefixed byte array inside a record.
    std::string_view counted() { return take(u32()); }

  private:
    template <typename T>
    T advance(T value, std::size_t count) {
        position_ += count;
        return value;
    }
    std::string_view bytes_;
    std::size_t position_ = 0;
};

void skipReferenceName(RecordCursor& cursor) {
    cursor.sized();
    if (!cursor.atEnd() && cursor.peekId() == record::kReferenceNameUnicode)
        cursor.sized();
}

// References are skipped field by field: several of their size fields are not to be trusted.
void skipReferences(RecordCursor& cursor) {
    while (cursor.peekId() != record::kModules) {
        const std::uint16_t id = cursor.peekId();
        switch (id) {
            case record::kReferenceName:
                skipReferenceName(cursor);
                break;
            case record::kReferenceOriginal:
                cursor.sized();
                break;
            case record::kReferenceControl:
                cursor.u16();
                cursor.u32();
                cursor.counted();
                cursor.take(6);
                if (cursor.peekId() == record::kReferenceName)
                    skipReferenceName(cursor);
                cursor.expect(record::kReferenceExtended);
                cursor.u32();
                cursor.counted();
                cursor.take(6 + 16 + 4);
                break;
            case record::kReferenceRegistered:
                cursor.u16();
                cursor.u32();
                cursor.counted();
                cursor.take(6);
                break;
            case record::kReferenceProject:
                cursor.u16();
                cursor.u32();
                cursor.counted();
                cursor.counted();
                cursor.take(6);
                break;
            default:
                throw FormatError(
                    QStringLiteral("dir 流中无法识别的引用记录 0x%1").arg(id, 4, 16, QLatin1Char('0')));
        }
    }
}

DirModule parseModule(RecordCursor& cursor) {
    DirModule module;
    bool hasName = false;
    bool hasStream = false;
    bool hasOffset = false;
    for (;;) {
        const std::uint16_t id = cursor.peekId();
        if (id == record::kModuleEnd) {
            cursor.u16();
            cursor.u32();
            break;
        }
        if (id == record::kModuleOffset) {
            cursor.u16();
            if (cursor.u32() != 4)
                throw FormatError(QStringLiteral("dir 流中模块代码位置的记录长度不对"));
            module.sourceOffsetPosition = cursor.position();
            module.sourceOffset = cursor.u32();
            hasOffset = true;
            continue;
        }
        const std::string_view body = cursor.sized();
        switch (id) {
            case record::kModuleName:
                module.name = std::string(body);
                hasName = true;
                break;
            case record::kModuleNameUnicode:
                module.unicodeName = utf16(body);
                break;
            case record::kModuleStreamName:
                module.streamName = std::string(body);
                hasStream = true;
                break;
            case record::kModuleStreamNameUnicode:
                module.unicodeStreamName = utf16(body);
                break;
            case record::kModuleProcedural:
                module.procedural = true;
                break;
            case record::kModuleNonProcedural:
                module.procedural = false;
                break;
            default:  // description, help context, cookie, read-only and private flags
                break;
        }
    }
    if (!hasName || !hasStream || !hasOffset)
        throw FormatError(QStringLiteral("dir 流中的模块记录不完整"));
    return module;
}

}  // namespace

DirStream parseDirStream(std::string_view decompressed) {
    DirStream dir;
    RecordCursor cursor(decompressed);
    bool hasCodePage = false;
    for (;;) {
        const std::uint16_t id = cursor.peekId();
        if (isSizedInformationRecord(id)) {
            cursor.sized();
        } else if (id == record::kCodePage) {
            const std::string_view body = cursor.sized();
            if (body.size() != 2)
                throw FormatError(QStringLiteral("dir 流中代码页记录的长度不对"));
            dir.codePage = readU16(body, 0, "代码页");
            hasCodePage = true;
        } else if (id == record::kProjectName) {
            dir.projectName = std::string(cursor.sized());
        } else if (id == record::kProjectVersion) {
            // Its size field reads 4 but a four-byte major and a two-byte minor version follow.
            cursor.u16();
            cursor.take(4 + 4 + 2);
        } else {
            break;
        }
    }
    if (!hasCodePage)
        throw FormatError(QStringLiteral("dir 流中没有代码页"));
    skipReferences(cursor);
    cursor.expect(record::kModules);
    if (cursor.u32() != 2)
        throw FormatError(QStringLiteral("dir 流中模块数记录的长度不对"));
    const std::uint16_t count = cursor.u16();
    if (cursor.peekId() == 0x0013)  // project cookie
        cursor.sized();
    for (std::uint16_t i = 0; i < count; ++i)
        dir.modules.push_back(parseModule(cursor));
    return dir;
}

void setSourceOffset(std::string& decompressed, const DirModule& module, std::uint32_t offset) {
    writeLittleEndian(decompressed, module.sourceOffsetPosition, offset);
}

}  // namespace embedded::vba
