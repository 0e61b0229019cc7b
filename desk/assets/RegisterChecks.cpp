/*
 * Counts rows in the register to check that a class still exists and to choose the number a
 * vehicle is stored under. Each query is built from whole numbers only and reads back a single
 * count.
 */
#include "RegisterChecks.h"

#include <string>

#include "Auto.h"
#include "db.h"

namespace tally::desk::assets {

namespace {

// The first value of the query, read as a long.
std::int32_t countOf(const std::string& sql) { return engine::db().ReturnValue(sql).toLong(); }

}  // namespace

bool classInRegister(std::int32_t classId) {
    return countOf("Select count(*) from tblDeprClass Where ID = " + std::to_string(classId)) > 0;
}

std::int32_t vehicleNumberToStore(std::int32_t companyId, std::int32_t assetNumber, std::int32_t shown,
                                  std::int16_t year) {
    // Example: shown 4. If asset 12 is already stored as vehicle 4, it keeps 4. Otherwise, if
    // another asset of the company holds 4 or use rows are filed under 4, the vehicle takes the
    // year's next number. If neither holds it, 4 stays.
    if (shown <= 0) return shown;
    const std::string company = std::to_string(companyId);
    const std::string number = std::to_string(shown);
    const std::string asset = std::to_string(assetNumber);
    if (assetNumber != 0 &&
        countOf("Select count(*) from tblAssets Where Asset_num = " + asset + " and Vehicle_num = " + number) > 0)
        return shown;
    const bool taken =
        countOf("Select count(*) from tblAssets Where Company_Id = " + company + " and Vehicle_num = " + number +
                " and Asset_num <> " + asset) > 0 ||
        countOf("Select count(*) from tblAutoUse Where Company_Id = " + company + " and [Vehicle #] = " + number) > 0;
    return taken ? engine::Auto().GetNextVehicleNum(year, companyId) : shown;
}

}  // namespace tally::desk::assets
