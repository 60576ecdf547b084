#pragma once
// Fetching a file of the template server (a blank account-set workbook, the sample) into a folder. The file
// must match the digest our own template list gives for it; it arrives under a temporary name, is checked,
// and only then takes its final name, which is never that of a file already there.

#include <QString>
#include <QUrl>

namespace accountset {

struct TemplateSource {
    // Base address: "file:///usr/share/lanhe/templates/" or "https://templates.example.cn/lanhe".
    QString serverAddress;
    // The list of SHA-256 digests of our own template files (SHA256SUMS).
    QString digestListPath;
};

// The source the program uses for a server address: a local template folder vouches for its files with the
// digest list it holds; any other server must serve the files this installation lists beside the program.
TemplateSource templateSourceFor(const QString& serverAddress);

// The address of one file of the server: the base address, a slash and the file name.
QUrl serverFileAddress(const QString& serverAddress, const QString& fileName);

enum class TemplateFetchFailure {
    None,
    BadAddress,        // the server address is no file://, http:// or https:// address
    Unverifiable,      // no digest for the file: it is not one of our templates
    TemplateMissing,   // the local template folder lacks the file
    Network,           // the server did not answer, refused, or the transfer broke off
    DigestMismatch,    // bytes arrived but they are not our template
    FolderUnwritable,  // the destination folder cannot take the file
};

struct TemplateFetchResult {
    TemplateFetchFailure failure = TemplateFetchFailure::None;
    QString path;    // the file written, on success
    QString detail;  // the reason, for the user
    bool ok() const { return failure == TemplateFetchFailure::None; }
};

// Fetches serverFileName into folder under wantedName, or under the first free "name(2).ext" when that
// name is taken. Nothing is left in the folder when the fetch fails.
TemplateFetchResult fetchTemplateFile(const TemplateSource& source, const QString& serverFileName,
                                      const QString& folder, const QString& wantedName);

// The user's message for a failed fetch. outcome says what did not happen ("新建excel账套数据文件未成功，
// 程序将返回到上一步。"); a network failure is told as the window's own networkMessage, with the reason
// on the next line.
QString templateFetchMessage(const TemplateFetchResult& result, const QString& networkMessage,
                             const QString& outcome);

}  // namespace accountset
