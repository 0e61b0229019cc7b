#pragma once
// The errors the database provider raises: ComError with the provider's source text and an ADO error number.

#include <string>

struct sqlite3;

namespace ado {

inline constexpr const char* kProviderSource = "Microsoft JET Database Engine";

// Jet's refusal of a text longer than its column, word for word (adoerr::FieldTooSmall).
inline constexpr const char* kFieldTooSmallText =
    "The field is too small to accept the amount of data you attempted to add. Try inserting or pasting less data.";

[[noreturn]] void raiseProviderError(long number, const std::string& description);

// Raises the error SQLite reported for `resultCode` on `db`: a unique-key violation as adoerr::DuplicateKey, the
// text-size guard's refusal (TextSizeGuard.h) as adoerr::FieldTooSmall, a file that cannot be opened or is no
// database as adoerr::CannotOpenDatabase, anything else as adoerr::ProviderError with SQLite's message.
[[noreturn]] void raiseSqliteError(sqlite3* db, int resultCode);

}  // namespace ado
