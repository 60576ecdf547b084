#pragma once
// Shutdown: closing the main panel stores the floating window's place in the account set's information
// sheet and ends the program.

namespace lanhe {

struct Session;
class Form9001;

// Writes the window's Top into C101 and its Left into C102 (twips) of the bound workbook and saves it.
// Without a bound workbook, or when the workbook was closed meanwhile, there is nowhere to store the place
// and nothing is written. Returns whether the place was stored.
bool storeFloatingWindowPlace(Session& session, Form9001& floatingWindow);

// The main panel's closing: the place is stored, then the program ends.
void shutDownProgram(Session& session, Form9001& floatingWindow);

}  // namespace lanhe
