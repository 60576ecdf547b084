#pragma once
// Leaving the spreadsheet's calculation mode as a statement run's outcome asks.

#include "platform/spreadsheet/application_settings.h"

namespace spreadsheet {
class Application;
}  // namespace spreadsheet

namespace statements {

// At the end of a statement: calculation becomes automatic after a complete run (where the builder asks
// for it, so the totals of the new sheet compute), and goes back to what it was after an early stop.
class CalculationOnExit {
  public:
    CalculationOnExit(spreadsheet::Application& application, bool automaticWhenBuilt);
    ~CalculationOnExit();
    CalculationOnExit(const CalculationOnExit&) = delete;
    CalculationOnExit& operator=(const CalculationOnExit&) = delete;

    void built() { built_ = true; }

  private:
    spreadsheet::Application& application_;
    spreadsheet::CalculationMode before_;
    bool automaticWhenBuilt_;
    bool built_ = false;
};

}  // namespace statements
