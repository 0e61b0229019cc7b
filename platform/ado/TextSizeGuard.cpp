#include "TextSizeGuard.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ColumnValues.h"
#include "PreparedStatements.h"
#include "ProviderError.h"
#include "SqlQuoting.h"

namespace ado {

namespace {

// Every column of every table of the main database with its declared type; SQLite's own tables and virtual tables,
// which take no triggers, aside.
constexpr const char* kColumnsQuery =
    "SELECT m.name, c.name, c.type FROM main.sqlite_master AS m, pragma_table_info(m.name, 'main') AS c "
    "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.sql NOT LIKE 'CREATE VIRTUAL %' "
    "ORDER BY m.name, c.cid";

struct SizedColumn {
    std::string name;
    long size;
};

std::string name(std::string_view text) { return quotedSql(text, '"'); }

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

// The text columns with a size (VARCHAR(n), TEXT), by table; memo columns take any length.
std::map<std::string, std::vector<SizedColumn>> sizedTextColumns(sqlite3* db) {
    std::map<std::string, std::vector<SizedColumn>> tables;
    Statement columns(db, kColumnsQuery);
    while (columns.step()) {
        const std::optional<FieldInfo> type = declaredFieldType(columnText(columns.get(), 2));
        if (type && type->type == DataType::VarWChar)
            tables[columnText(columns.get(), 0)].push_back({columnText(columns.get(), 1), type->definedSize});
    }
    return tables;
}

std::string tooLong(const SizedColumn& column) {
    return "length(NEW." + name(column.name) + ") > " + std::to_string(column.size);
}

// A window saves a record whole, so an over-long text an earlier version left is written back as it was loaded;
// only a changed text must fit.
std::string changedAndTooLong(const SizedColumn& column) {
    return tooLong(column) + " AND NEW." + name(column.name) + " IS NOT OLD." + name(column.name) + " COLLATE BINARY";
}

std::string refusal(int number, const std::string& event, const std::string& table, const std::string& when) {
    return "CREATE TEMP TRIGGER " + name("text size " + std::to_string(number)) + " BEFORE " + event + " ON main." +
           name(table) + " WHEN " + when + " BEGIN SELECT RAISE(ABORT, " + quotedSql(kFieldTooSmallText, '\'') +
           "); END;";
}

}  // namespace

void guardTextSizes(sqlite3* db) {
    std::string script;
    int number = 0;
    for (const auto& [table, columns] : sizedTextColumns(db)) {
        std::string anyTooLong;
        for (const SizedColumn& column : columns) {
            anyTooLong += (anyTooLong.empty() ? "" : " OR ") + tooLong(column);
            script += refusal(++number, "UPDATE OF " + name(column.name), table, changedAndTooLong(column));
        }
        script += refusal(++number, "INSERT", table, anyTooLong);
    }
    if (script.empty()) return;
    // One transaction, in which the main file is only read. Should a trigger fail, the caller closes the
    // connection, which drops the transaction with every trigger made so far.
    const int rc = sqlite3_exec(db, ("BEGIN; " + script + " COMMIT;").c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raiseSqliteError(db, rc);
}

}  // namespace ado
