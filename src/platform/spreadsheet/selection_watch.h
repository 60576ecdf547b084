#pragma once
// Being told when the user selects other cells in a workbook, as a spreadsheet's selection-change event
// tells a workbook's own code. A subscription lasts as long as the object the workbook hands out; either
// side may go first.

#include <functional>
#include <memory>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace spreadsheet {

class Worksheet;

// The sheet the user selected on and the cells now selected.
using SelectionHandler = std::function<void(Worksheet& sheet, const RangeAddress& selected)>;

// Ends its subscription when destroyed or reset. Move-only; an empty one watches nothing.
class SelectionSubscription {
  public:
    SelectionSubscription() = default;
    explicit SelectionSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~SelectionSubscription() { reset(); }
    SelectionSubscription(SelectionSubscription&& other) noexcept : cancel_(std::move(other.cancel_)) {
        other.cancel_ = nullptr;
    }
    SelectionSubscription& operator=(SelectionSubscription&& other) noexcept;
    SelectionSubscription(const SelectionSubscription&) = delete;
    SelectionSubscription& operator=(const SelectionSubscription&) = delete;

    bool active() const { return static_cast<bool>(cancel_); }
    void reset();

  private:
    std::function<void()> cancel_;
};

// The handlers a backend keeps for one workbook. A handler may end its own or another subscription, or add
// one, while it is called; those added during a notification hear the next one.
class SelectionWatchers {
  public:
    SelectionWatchers();
    ~SelectionWatchers();
    SelectionWatchers(const SelectionWatchers&) = delete;
    SelectionWatchers& operator=(const SelectionWatchers&) = delete;

    SelectionSubscription add(SelectionHandler handler);
    void notify(Worksheet& sheet, const RangeAddress& selected) const;
    bool empty() const;

    // Called with true when the first handler comes and with false when the last one goes, so that a
    // backend listens to its document only while somebody watches.
    void setWatchedChanged(std::function<void(bool watched)> changed);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace spreadsheet
