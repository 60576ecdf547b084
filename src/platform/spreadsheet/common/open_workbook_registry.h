#pragma once
// The workbooks a backend's application holds open, in the order they were opened, with the one last
// activated. A closed workbook is retired, not deleted: it stays here as an object that refuses every call,
// so a pointer a caller kept fails loudly instead of dangling. Both backends keep their workbooks this way.

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

// WorkbookType gives name() and release() (lets go of its sheets and its document).
template <typename WorkbookType>
class OpenWorkbookRegistry {
  public:
    using Held = std::vector<std::unique_ptr<WorkbookType>>;

    const Held& open() const { return open_; }
    bool empty() const { return open_.empty(); }
    int count() const { return static_cast<int>(open_.size()); }
    // The workbook at a 1-based index, nullptr outside the list.
    WorkbookType* at(int index) const {
        if (index < 1 || index > count())
            return nullptr;
        return open_[index - 1].get();
    }

    // Another open workbook with that name, in any letter case (the names callers look up must be unique).
    WorkbookType* named(const QString& name, const WorkbookType* except) const {
        for (const auto& workbook : open_)
            if (workbook.get() != except && workbook->name().compare(name, Qt::CaseInsensitive) == 0)
                return workbook.get();
        return nullptr;
    }
    // Refuses to open a second workbook under a name already open.
    void checkNameFree(const QString& name) const {
        if (named(name, nullptr))
            throw SpreadsheetError(
                QStringLiteral("提示：已经打开了一个名为“%1”的工作簿，不能同时打开两个同名的工作簿。")
                    .arg(name));
    }
    // The name of the next new workbook: "工作簿N", counting on past names in use.
    QString nextNewName() {
        QString name;
        do {
            name = QStringLiteral("工作簿%1").arg(++newWorkbooks_);
        } while (named(name, nullptr));
        return name;
    }

    WorkbookType* add(std::unique_ptr<WorkbookType> workbook) {
        return open_.emplace_back(std::move(workbook)).get();
    }

    WorkbookType* active() const { return active_; }
    void setActive(WorkbookType* workbook) { active_ = workbook; }

    void retire(WorkbookType& workbook) {
        auto found = std::find_if(open_.begin(), open_.end(),
                                  [&](const auto& held) { return held.get() == &workbook; });
        if (found == open_.end())
            return;
        workbook.release();
        retired_.push_back(std::move(*found));
        open_.erase(found);
        if (active_ == &workbook)
            active_ = open_.empty() ? nullptr : open_.back().get();
    }
    void retireAll() {
        while (!open_.empty())
            retire(*open_.back());
    }

  private:
    Held open_;
    Held retired_;
    WorkbookType* active_ = nullptr;
    int newWorkbooks_ = 0;
};

}  // namespace spreadsheet
