#pragma once
// One entry of a saved package, to look at what the writer produced.

#include <zip.h>

#include <QString>
#include <memory>
#include <string>

namespace protection_test {

inline std::string zipEntry(const QString& path, const char* name) {
    int error = 0;
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive)
        return {};
    zip_stat_t stat;
    if (zip_stat(archive.get(), name, 0, &stat) != 0)
        return {};
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), name, 0),
                                                                  &zip_fclose);
    if (!file)
        return {};
    std::string bytes(stat.size, '\0');
    if (zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        return {};
    return bytes;
}

}  // namespace protection_test
