#pragma once
// Backup and restore of the whole database file, from the File menu. The engine drops its connection for the
// copy and opens it again afterwards, on every path.

#include <functional>

#include "ComError.h"

namespace tally::desk {

// Copies the live database to a place the user picks.
void BackupDatabase();

// Puts the content of a database file the user picks in place of the live one's, whose content stays beside it
// as its ".bak"; the picked file is checked and copied aside before anything is touched. `closeChildWindows`
// closes the open windows first (they may still write to the database); when one of them stays open nothing is
// restored. Once restored, what start-up keeps from the database (the default year) is read again from it, so
// that the windows opened from then on work on the restored content without a restart.
void RestoreDatabase(const std::function<bool()>& closeChildWindows);

// `error` as it is, or, when the live database itself is damaged (asked of the file, not read from the error's
// text), with a sentence that says so and names the way back: File > Restore Database.
ComError withRestoreAdvice(const ComError& error);

}  // namespace tally::desk
