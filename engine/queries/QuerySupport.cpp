/*
 * Runs the engine's statements on the shared connection through modDatabase and builds the two
 * sale-date conditions around the never-disposed marker date. It also adjusts a recordset's
 * columns before it is handed on. withComputedColumns changes the recordset it is given and
 * returns that same pointer. withWrittenNames builds a new recordset from copies of the field
 * descriptions, with the listed names replaced, and the source's rows.
 */
#include "QuerySupport.h"

#include <memory>
#include <utility>
#include <vector>

#include "SqlQuoting.h"
#include "modDatabase.h"

namespace tally::engine::queries {

ado::RecordsetPtr openQuery(const std::string& sql) {
    return modDatabase::ExecuteQueryReturnRS(sql, modDatabase::SharedConnection());
}

void runAction(const std::string& sql) {
    modDatabase::ExecuteQuery(sql, modDatabase::SharedConnection());
}

std::int32_t readNumber(const std::string& sql) {
    return modDatabase::ReturnDbData(sql);
}

std::string textLiteral(std::string_view text) { return ado::quotedSql(text, '\''); }

namespace {
constexpr const char* kNeverDisposed = "#01/01/1900#";
}  // namespace

std::string disposedInYear(const std::string& year) {
    // Both parts must hold: with year "1900" and a sold_date of 1/1/1900, the datepart test passes
    // but the <> test fails, so the marker is never a disposal.
    return "(datepart('yyyy', sold_date) = " + year + " and sold_date <> " + kNeverDisposed + ")";
}

std::string notDisposedInYear(const std::string& year) {
    return "(datepart('yyyy', sold_date) <> " + year + " or sold_date = " + kNeverDisposed + ")";
}

ado::RecordsetPtr withComputedColumns(ado::RecordsetPtr recordset, std::initializer_list<ComputedColumn> columns) {
    for (const ComputedColumn& column : columns) recordset->setFieldInfo(column.index, column.type, column.definedSize);
    return recordset;
}

ado::RecordsetPtr withWrittenNames(const ado::RecordsetPtr& recordset, std::initializer_list<WrittenName> names) {
    std::vector<ado::FieldInfo> fields;
    for (long i = 0; i < recordset->FieldCount(); ++i) fields.push_back(recordset->fieldInfo(i));
    // at() throws std::out_of_range for an index at or past the recordset's field count, instead
    // of writing out of bounds.
    for (const WrittenName& written : names) fields.at(static_cast<std::size_t>(written.index)).name = written.name;
    return std::make_shared<ado::Recordset>(std::move(fields), recordset->rows());
}

}  // namespace tally::engine::queries
