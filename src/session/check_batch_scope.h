#pragma once
// Switches the checks' batch mode on for one chain of checks and off again however the chain ends, so that
// each check keeps its closing message to itself while the chain runs.

#include "session/session.h"

namespace lanhe {

class CheckBatchScope {
  public:
    explicit CheckBatchScope(CheckBatchMode& mode) : mode_(mode) { mode_.chainRunning = true; }
    ~CheckBatchScope() { mode_.chainRunning = false; }
    CheckBatchScope(const CheckBatchScope&) = delete;
    CheckBatchScope& operator=(const CheckBatchScope&) = delete;

  private:
    CheckBatchMode& mode_;
};

}  // namespace lanhe
