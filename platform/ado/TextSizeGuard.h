#pragma once
// Jet refused a text longer than its column's declared size; SQLite stores any length. Every connection therefore
// guards the sized text columns of its database itself, with triggers of its own (TEMP, so nothing is written into
// the file): registers made by earlier versions and restored backups are guarded as well as the shipped schema.
// A statement that would store a text beyond its column's size stores nothing and raises adoerr::FieldTooSmall.
// An UPDATE is checked on the columns it changes only, so a row that an earlier version left over-long can still be
// changed in its other columns, also by a window that saves the record whole.

struct sqlite3;

namespace ado {

// Creates the guard on the tables of `db`'s main database as they are now; raises the provider's error when a
// trigger cannot be made.
void guardTextSizes(sqlite3* db);

}  // namespace ado
