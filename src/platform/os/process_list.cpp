#include "platform/os/process_list.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace os {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::optional<qint64> processIdOf(std::string_view entryName) {
    qint64 pid = 0;
    const char* end = entryName.data() + entryName.size();
    const auto [stop, error] = std::from_chars(entryName.data(), end, pid);
    if (error != std::errc() || stop != end || pid <= 0)
        return std::nullopt;
    return pid;
}

QString fileNameOf(const std::string& path) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

// The executable behind /proc/<pid>/exe; empty when the link cannot be read (another user's process, a
// kernel thread, or a process that has just ended).
QString nameFromExeLink(const std::string& processFolder) {
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink((processFolder + "/exe").c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size())
        return {};
    std::string path(target.data(), static_cast<size_t>(length));
    // The kernel marks a program file that was replaced or removed while running; it is still that program.
    constexpr std::string_view deletedMark = " (deleted)";
    if (path.ends_with(deletedMark))
        path.resize(path.size() - deletedMark.size());
    return fileNameOf(path);
}

// argv[0] from /proc/<pid>/cmdline, readable for every user's processes; empty for kernel threads.
QString nameFromCommandLine(const std::string& processFolder) {
    const FileDescriptor file(::open((processFolder + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        return {};
    std::string firstArgument;
    std::array<char, 1024> buffer{};
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        const std::string_view chunk(buffer.data(), static_cast<size_t>(count));
        const size_t terminator = chunk.find('\0');
        firstArgument.append(chunk.substr(0, terminator));
        if (terminator != std::string_view::npos)
            break;
    }
    if (firstArgument.empty())
        return {};
    return fileNameOf(firstArgument);
}

}  // namespace

qint64 FindProcessId(const QString& exeName) {
    if (exeName.isEmpty())
        return 0;
    const DirectoryHandle processes(::opendir("/proc"));
    if (!processes) {
        qWarning("FindProcessId: cannot list /proc: %s", std::strerror(errno));
        return 0;
    }
    while (const dirent* entry = ::readdir(processes.get())) {
        const std::optional<qint64> pid = processIdOf(entry->d_name);
        if (!pid)
            continue;
        const std::string processFolder = std::string("/proc/") + entry->d_name;
        QString name = nameFromExeLink(processFolder);
        if (name.isEmpty())
            name = nameFromCommandLine(processFolder);
        // An empty name means the process vanished meanwhile or has no program file: skip it.
        if (!name.isEmpty() && name.compare(exeName, Qt::CaseInsensitive) == 0)
            return *pid;
    }
    return 0;
}

}  // namespace os
