/*
 * Gives each test a private copy of the shipped database and points the engine at it. exec seeds
 * data through the engine's shared connection. execAsEarlierVersion writes through a raw SQLite
 * connection of its own. The destructor drops the shared connection.
 */
#include "TestDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

#include "modDatabase.h"

namespace tally::testing {

namespace fs = std::filesystem;

fs::path shippedDatabasePath() { return fs::path(TALLY_BIN_DIR) / "Depr.mdb"; }

TestDatabase::TestDatabase() {
    fs::copy_file(shippedDatabasePath(), path());
    engine::modDatabase::UseDatabaseFile(path().string());
}

TestDatabase::~TestDatabase() {
    // This runs in the destructor body, before the folder_ member and the copy inside it are
    // destroyed.
    engine::modDatabase::SetSharedConnection(nullptr);
}

void TestDatabase::exec(const std::string& sql) const {
    engine::modDatabase::ExecuteQuery(sql, engine::modDatabase::SharedConnection());
}

void TestDatabase::execAsEarlierVersion(const std::string& sql) const {
    sqlite3* db = nullptr;
    const bool done = sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message is read before the close, because it belongs to the handle.
    const std::string reason = sqlite3_errmsg(db);
    sqlite3_close(db);
    if (!done) throw std::runtime_error(sql + ": " + reason);
}

}  // namespace tally::testing
