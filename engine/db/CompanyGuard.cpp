/*
 * Builds one SQL script of TEMP triggers that abort any INSERT or UPDATE on a listed company table
 * whose company column matches no id in main.tblCompany.
 */
#include "CompanyGuard.h"

#include <array>

#include "SqlQuoting.h"

namespace tally::engine {

namespace {

struct CompanyColumn {
    const char* table;
    const char* column;
};

// Every table whose rows belong to a company, with the column naming it.
constexpr std::array<CompanyColumn, 5> kCompanyColumns{{
    {"tblAssets", "Company_Id"},
    {"tblDepr", "client_num"},
    {"tblAutoUse", "Company_Id"},
    {"tblAutoQuestions", "Company_Id"},
    {"tblMisc4562Data", "Company_Id"},
}};

// The trigger's name joins table and event, so the two triggers of each table never clash; NEW is
// the row about to be stored.
std::string refusal(const CompanyColumn& owner, const char* event) {
    const std::string table = owner.table;
    return "CREATE TEMP TRIGGER \"company guard " + table + " " + event + "\" BEFORE " + event + " ON main." +
           table + " WHEN NOT EXISTS (SELECT 1 FROM main.tblCompany WHERE id = NEW." + owner.column +
           ") BEGIN SELECT RAISE(ABORT, " + ado::quotedSql(kCompanyNotInRegisterText, '\'') + "); END;";
}

}  // namespace

std::string companyGuardScript() {
    std::string script;
    // Two triggers per listed table, ten in all, in one script.
    for (const CompanyColumn& owner : kCompanyColumns) script += refusal(owner, "INSERT") + refusal(owner, "UPDATE");
    return script;
}

}  // namespace tally::engine
