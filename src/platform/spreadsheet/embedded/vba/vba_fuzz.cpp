#include "platform/spreadsheet/embedded/vba/vba_fuzz.h"

#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/ovba_compression.h"
#include "platform/spreadsheet/embedded/vba/vba_project.h"

#include <cstdlib>
#include <string>

namespace embedded::vba {

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

void fuzzCompression(std::string_view bytes) {
    try {
        const std::string plain = decompressContainer(bytes, std::size_t{1} << 24);
        require(decompressContainer(compressContainer(plain)) == plain);
    } catch (const FormatError&) {
        // Refusing damaged data is the expected outcome for most inputs.
    }
    require(decompressContainer(compressContainer(bytes)) == bytes);
}

}  // namespace

int fuzzVbaProject(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzCompression(bytes);

    if (std::optional<CompoundFile> file = CompoundFile::read(bytes, nullptr)) {
        std::optional<CompoundFile> again = CompoundFile::read(file->write(), nullptr);
        require(again.has_value());
        require(again->write() == file->write());
    }

    std::optional<VbaProject> project = readVbaProject(bytes, nullptr);
    if (!project)
        return 0;
    // Lines are deleted by name, and the first component of a name is the one edited.
    bool uniqueNames = true;
    const std::vector<VbaComponent>& components = project->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::size_t first = 0;
        while (components[first].name.compare(components[i].name, Qt::CaseInsensitive) != 0)
            ++first;
        uniqueNames = uniqueNames && first == i;
        const int lines = components[first].lineCount;
        if (lines > 0)
            require(project->deleteLines(components[i].name, 1, lines));
    }
    require(!uniqueNames || !project->hasAnyCode());
    std::optional<VbaProject> written = readVbaProject(project->write(), nullptr);
    require(written.has_value());
    require(written->components().size() == components.size());
    require(written->hasAnyCode() == project->hasAnyCode());
    return 0;
}

}  // namespace embedded::vba
