#pragma once
// The file-slimming of the check-and-repair window (Form9200.Command9_Click, "文件瘦身功能"): asks first,
// then deletes the template sheets of template_removal_plan.h that the workbook holds, and says how many
// went and which could not. The workbook is saved with its NAME.bak, so the sheets can be had back.

#include <QString>

namespace lanhe {
struct Session;
}

namespace checks {

inline const QString TemplatesRemovedMessage = QStringLiteral("删除用不到的模板工作表完成。");

void runTemplateRemoval(lanhe::Session& session);

}  // namespace checks
