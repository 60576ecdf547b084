/*
 * Fills gaps in an office profile's XML configuration file, and checks the character set of the
 * locale the environment names. The configuration is parsed into a pugixml tree, or a new tree is
 * built when the file does not exist; each wanted setting is looked up there and appended only if
 * absent. The tree goes back to disk only after something was appended, so a profile that already
 * holds everything is not rewritten. The locale check shares no state with this work.
 */
#include "platform/spreadsheet/libreoffice/office_profile_settings.h"

#include <langinfo.h>
#include <locale.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

namespace libreoffice {
namespace {

const char* const kRegistryNamespace = "http://openoffice.org/2001/registry";

QString registryFile(const QString& profileFolder) {
    return QDir(profileFolder).filePath(QStringLiteral("user/registrymodifications.xcu"));
}

// Matches on path and name alone and ignores the stored value, so a setting the user changed still
// counts as held. Several items may carry the same path, so the search goes on after an item
// without the name.
bool holdsSetting(const pugi::xml_node& items, const OfficeProfileSetting& setting) {
    const std::string path = setting.path.toStdString();
    const std::string name = setting.name.toStdString();
    for (const pugi::xml_node item : items.children("item")) {
        if (path != item.attribute("oor:path").value())
            continue;
        for (const pugi::xml_node prop : item.children("prop"))
            if (name == prop.attribute("oor:name").value())
                return true;
    }
    return false;
}

void appendSetting(pugi::xml_node& items, const OfficeProfileSetting& setting) {
    pugi::xml_node item = items.append_child("item");
    item.append_attribute("oor:path") = setting.path.toStdString().c_str();
    pugi::xml_node prop = item.append_child("prop");
    prop.append_attribute("oor:name") = setting.name.toStdString().c_str();
    prop.append_attribute("oor:op") = "fuse";
    prop.append_child("value").text() = setting.value.toStdString().c_str();
}

}  // namespace

std::vector<OfficeProfileSetting> programOfficeSettings() {
    return {
        {QStringLiteral("/org.openoffice.Office.Linguistic/General"), QStringLiteral("UILocale"),
         QStringLiteral("zh-CN")},
        {QStringLiteral("/org.openoffice.Office.Common/Save/Document"), QStringLiteral("WarnAlienFormat"),
         QStringLiteral("false")},
    };
}

bool addMissingProfileSettings(const QString& profileFolder,
                               const std::vector<OfficeProfileSetting>& settings) {
    const QString path = registryFile(profileFolder);
    pugi::xml_document document;
    if (QFile existing(path); existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return true;  // the office's own file, unreadable to us: it stays as the office left it
        const QByteArray text = existing.readAll();
        // Text that is not well-formed XML, or has another root element, ends the work with true
        // and nothing written.
        if (!document.load_buffer(text.constData(), static_cast<std::size_t>(text.size())) ||
            !document.child("oor:items"))
            return true;
    } else {
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        // pugixml treats "oor:items" as a plain name, so the prefix has to be declared by hand for
        // namespace-aware readers.
        pugi::xml_node root = document.append_child("oor:items");
        root.append_attribute("xmlns:oor") = kRegistryNamespace;
        root.append_attribute("xmlns:xs") = "http://www.w3.org/2001/XMLSchema";
        root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    }
    pugi::xml_node items = document.child("oor:items");
    bool added = false;
    // An appended setting is found by the next lookup, so one listed twice is added once, with its
    // first value.
    for (const OfficeProfileSetting& setting : settings)
        if (!holdsSetting(items, setting)) {
            appendSetting(items, setting);
            added = true;
        }
    if (!added)
        return true;
    // QSaveFile does not create folders, and a new profile may have no "user" folder yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    const std::string text = out.str();
    // The text goes to a temporary file that replaces the old one only in commit(), so a failure
    // keeps the old configuration whole. A failed write also makes commit() return false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

bool officeNeedsUtf8Locale() {
    // The character set of the locale the environment names, as a new process sets it up; asked through a
    // locale object of its own, which leaves this process's locale alone.
    const locale_t named = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (named == static_cast<locale_t>(nullptr))
        return true;  // named but not generated: the office would run in plain ASCII
    // Compared before freelocale, because the returned string may belong to the locale object. A
    // GB18030 locale yields "GB18030", so the result is true.
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, named), "UTF-8") == 0;
    freelocale(named);
    return !utf8;
}

}  // namespace libreoffice
