#include "platform/spreadsheet/selection_watch.h"

#include <algorithm>

namespace spreadsheet {

SelectionSubscription& SelectionSubscription::operator=(SelectionSubscription&& other) noexcept {
    if (this != &other) {
        reset();
        cancel_ = std::move(other.cancel_);
        other.cancel_ = nullptr;
    }
    return *this;
}

void SelectionSubscription::reset() {
    if (!cancel_)
        return;
    const std::function<void()> cancel = std::move(cancel_);
    cancel_ = nullptr;
    cancel();
}

struct SelectionWatchers::State {
    struct Entry {
        int id;
        std::shared_ptr<SelectionHandler> handler;
    };
    std::vector<Entry> entries;
    int nextId = 1;
    std::function<void(bool)> watchedChanged;
};

SelectionWatchers::SelectionWatchers() : state_(std::make_shared<State>()) {}

SelectionWatchers::~SelectionWatchers() {
    // Subscriptions that outlive the workbook find nothing to end; the backend's listener is its own to
    // take down.
    state_->watchedChanged = nullptr;
}

SelectionSubscription SelectionWatchers::add(SelectionHandler handler) {
    const int id = state_->nextId++;
    const bool first = state_->entries.empty();
    state_->entries.push_back({id, std::make_shared<SelectionHandler>(std::move(handler))});
    if (first && state_->watchedChanged)
        state_->watchedChanged(true);
    return SelectionSubscription([weak = std::weak_ptr<State>(state_), id] {
        const std::shared_ptr<State> state = weak.lock();
        if (!state)
            return;
        const auto found = std::find_if(state->entries.begin(), state->entries.end(),
                                        [id](const State::Entry& entry) { return entry.id == id; });
        if (found == state->entries.end())
            return;
        state->entries.erase(found);
        if (state->entries.empty() && state->watchedChanged)
            state->watchedChanged(false);
    });
}

void SelectionWatchers::notify(Worksheet& sheet, const RangeAddress& selected) const {
    // A copy: handlers may subscribe and unsubscribe while they run. One ended meanwhile is not called.
    const std::shared_ptr<State> state = state_;
    const std::vector<State::Entry> entries = state->entries;
    for (const State::Entry& entry : entries) {
        const bool stillThere =
            std::any_of(state->entries.begin(), state->entries.end(),
                        [&entry](const State::Entry& current) { return current.id == entry.id; });
        if (stillThere)
            (*entry.handler)(sheet, selected);
    }
}

bool SelectionWatchers::empty() const {
    return state_->entries.empty();
}

void SelectionWatchers::setWatchedChanged(std::function<void(bool watched)> changed) {
    state_->watchedChanged = std::move(changed);
}

}  // namespace spreadsheet
