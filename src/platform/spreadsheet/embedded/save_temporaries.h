#pragma once
// The temporary files a save writes beside the user's file before renaming them over it, and the removal
// of those that a killed save left behind.

#include <QString>

namespace embedded {

// A name beside target that no file has: ".账套.xlsm.4711.3f9a1c0d.lanhe-tmp" (the writing process's id,
// then a random part).
QString temporaryNameBeside(const QString& target);

// Removes the temporary files of earlier saves of target (and of its backup) that no save is writing any
// more: untouched for a while, and written by a process that no longer runs here. Files of other names and
// those of a save still in progress stay.
void removeStaleTemporaries(const QString& target);

}  // namespace embedded
