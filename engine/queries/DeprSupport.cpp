/*
 * Builds SQL text for the asset, depreciation, section 179 and Form 4562 tables and runs it
 * through the query helpers: openQuery for recordsets, readNumber for single values and runAction
 * for writes. Each method is wrapped in withTags with kClass and its own name. Several recordsets
 * are passed through withComputedColumns or withWrittenNames, which take zero-based column
 * positions of the select list. The constructor starts the shared connection that all the helpers
 * use. Values handed in as strValues are spliced into the statement as they are, so they must
 * follow the column order the statement lists.
 */
#include "DeprSupport.h"

#include <string>

#include "ComError.h"
#include "QuerySupport.h"
#include "modDatabase.h"

namespace tally::engine {

using namespace queries;
using std::to_string;

namespace {
// The class name given to withTags by every method here.
constexpr const char* kClass = "DeprSupport";

// The columns and joins the two depreciation worksheets share, up to the year filter.
std::string workSheetUpToYear(std::int16_t intYear) {
    // Cost Basis is business cost less 179, allowance and other deductions. For example, cost
    // 10000 at 0.8 with a 179 deduction of 2000 gives 8000 - 2000 = 6000. The joins carry no
    // company link and the text ends right after the year with no trailing space, so each caller
    // appends its own " AND ..." company filter and order.
    return "SELECT Method, Asset_name as Description, tblAssets.Asset_num as [Asset #  ], In_Service_date as "
           "[In Service], tblAssets.Cost as [Asset Cost ], bussiness_percent * 100 as [Percent], (Cost * "
           "bussiness_percent)- (tblAssets.[179_deduction]+ [Allowance 30 %] + other_deductions) as [Cost Basis],  "
           "tblConvention.Abbreviation as Conv, tblAssets.life as [Life], tblDepr.accum_depr as [Accum Depr], "
           "tblDepr.depr as [Depreciation]  FROM ((tblAssets INNER JOIN tblDeprMethods ON tblAssets.depr_method = "
           "tblDeprMethods.ID) INNER JOIN tblDepr ON tblAssets.Asset_num = tblDepr.asset_num) INNER JOIN "
           "tblConvention ON tblAssets.convention =  tblConvention.id WHERE tblDepr.year = " +
           to_string(intYear);
}

// Positions 5 and 6 of workSheetUpToYear's select list are Percent and Cost Basis; Method is
// position 0.
ado::RecordsetPtr workSheet(const std::string& sql) {
    return withComputedColumns(openQuery(sql), {amountColumn(5), amountColumn(6)});
}

// The sum of depreciable basis of MACRS and listed assets of a life below 26 placed in service between two days
// of the year (month/day texts) and not sold in it.
std::string assetCostSql(std::int32_t lngID, std::int16_t intYear, const char* fromDay, const char* mainSelect,
                         const char* methodTest) {
    // mainSelect ends in "company_Id = " so the id follows it directly. fromDay "10/1/" with 2024
    // gives the range #10/1/2024# to #12/31/2024#. "depr_method = ID" joins the tblDeprMethods
    // that mainSelect names.
    const std::string year = to_string(intYear);
    return std::string(mainSelect) + to_string(lngID) + " And In_Service_date >= #" + fromDay + year +
           "# And In_Service_date <= #12/31/" + year + "# AND depr_method = ID AND " + methodTest +
           " and [life] < 26 and " + notDisposedInYear(year);
}
}  // namespace

// Starts the module's shared connection; a second construction finds it already started and opens
// nothing new.
DeprSupport::DeprSupport() {
    modDatabase::Main();
}

// strValues must hold the twenty values in the listed column order. The number returned is the
// highest asset_num in the whole table, across every company, read after the insert.
std::int32_t DeprSupport::AddAsset(const std::string& strValues) {
    return withTags(kClass, "AddAsset", [&] {
        runAction(
            "INSERT INTO tblAssets (Company_Id, Asset_name, Cost,  [Allowance 30 %], 179_deduction, "
            "In_Service_date, depr_method  , life, convention, other_deductions, bussiness_percent, sold_date, "
            "sold_amt, notes, depr_class_id, life_id, amortize_code, vehicle_num, actual_method, Type_179 ) "
            "Values(" +
            strValues + ") ");
        return readNumber("Select MAX(asset_num) from tblassets ");
    });
}

// The count and the insert or update run in one transaction, so the check and the write see the
// same rows. With no row for company 3 in 2024, a row (3, 2024, amount) is added; with one or more
// rows, each is given the new carryover.
bool DeprSupport::Save179(std::int32_t lng179Amt, std::int16_t intYear, std::int32_t lngCompanyId) {
    return withTags(kClass, "Save179", [&] {
        const std::string company = to_string(lngCompanyId), year = to_string(intYear), amount = to_string(lng179Amt);
        return inOneTransaction([&] {
            const std::int32_t rows = readNumber("SELECT count(*) from tblMisc4562Data where company_Id = " + company +
                                                 " and [Year] = " + year);
            if (rows < 1) {
                runAction("INSERT INTO tblMisc4562Data (Company_Id, [Year], [179 Carryover])  Values(" + company +
                          ", " + year + ", " + amount + ") ");
            } else {
                runAction("UPDATE tblMisc4562Data SET [179 Carryover] = " + amount + " where Company_Id = " + company +
                          " and [Year]= " + year);
            }
            return true;
        });
    });
}

// Selects rows by asset number alone, with no company filter, ordered by year.
ado::RecordsetPtr DeprSupport::GetDeprSchedule(std::int32_t lngAsset_Num) {
    return withTags(kClass, "GetDeprSchedule", [&] {
        return openQuery(
            "SELECT  Year as [Year      ], depr as Depreciation, accum_depr as [Accum Depr    ] from "
            "tblDepr where asset_num = " +
            to_string(lngAsset_Num) + " order by Year");
    });
}

// Covers every asset of the company with a depreciation row in the year, whatever its service
// date.
ado::RecordsetPtr DeprSupport::GetAssetWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "GetAssetWrkSheet", [&] {
        return workSheet(workSheetUpToYear(intYear) + " AND tblAssets.Company_Id= " + to_string(lngCompanyId) +
                         " order by Method, life, in_service_date");
    });
}

// Keeps assets placed in service in the year, flagged Type_179, and either sold in a later year or
// carrying the sold date 01/01/1900. Position 2 is the Basis column.
ado::RecordsetPtr DeprSupport::Get179WrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "Get179WrkSheet", [&] {
        const std::string year = to_string(intYear);
        return withComputedColumns(
            openQuery("SELECT  Asset_name as Description, Asset_num as [Asset #], Cost * bussiness_percent as "
                      "[Basis      ], [179_deduction] as [179 Deduction] From tblAssets Where Company_Id = " +
                      to_string(lngCompanyId) + " And DatePart('yyyy', [In_Service_date]) = " + year +
                      " And Type_179 = true and (DatePart('yyyy', sold_date) > " + year +
                      " or sold_date = #01/01/1900#) Order by Asset_name"),
            {amountColumn(2)});
    });
}

// Inner join, so a class whose Method_ID matches no method is left out.
ado::RecordsetPtr DeprSupport::GetClassMaint() {
    return withTags(kClass, "GetClassMaint", [&] {
        return openQuery(
            " SELECT Method, [Description               ], [Life    ], [If Auto - Type], [Amortize #],  "
            "tblDeprClass.ID FROM tblDeprClass INNER JOIN tblDeprMethods ON  tblDeprClass.Method_ID = "
            "tblDeprMethods.ID  ORDER BY Method, Description ");
    });
}

// Position 1 is named "id" on the returned recordset.
ado::RecordsetPtr DeprSupport::GetMethods() {
    return withTags(kClass, "GetMethods", [&] {
        return withWrittenNames(openQuery("Select Method, id from tblDeprMethods  order by Method "), {{1, "id"}});
    });
}

ado::RecordsetPtr DeprSupport::Get179forMaint() {
    return withTags(kClass, "Get179forMaint", [&] {
        return openQuery(" Select [Year  ], [Maximum Amount], [Threshold Cost] , ID from tblMax179 order by year");
    });
}

// A year below 1 lists every year of the company in year order. For example, 0 gives all years,
// while 2024 gives only that year's rows, without an order clause.
ado::RecordsetPtr DeprSupport::GetMisc4562DataForMaint(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "GetMisc4562DataForMaint", [&] {
        std::string sql =
            " Select [Year  ], [179 Carryover], [179 Income Limit] , [Listed Claim], [Listed Evidence], "
            "[Group Assets], [168 Property], [Other Depr],  [263A Cost], [Exclude 179], ID from "
            "tblMisc4562Data where company_Id = " +
            to_string(lngCompanyId);
        sql += intYear < 1 ? std::string(" Order by [Year]") : " and [year] = " + to_string(intYear);
        return openQuery(sql);
    });
}

ado::RecordsetPtr DeprSupport::MaxAutoMaint() {
    return withTags(kClass, "MaxAutoMaint", [&] {
        return openQuery(
            " Select [Year  ], Type, [Yr 1 + 30%], [Yr 1 + 50%],[Max Year 1], [Max Year 2],[Max Year 3], "
            "[Max Year 4], ID from tblMaxAuto ORDER BY year ");
    });
}

// Reads the 179 maximum and threshold of one year from the shared table, which has no company
// column.
ado::RecordsetPtr DeprSupport::Get179Limits(std::int16_t intYear) {
    return withTags(kClass, "Get179Limits", [&] {
        return openQuery(" Select [Maximum Amount], [Threshold Cost] from tblMax179  where year = " +
                         to_string(intYear));
    });
}

// One row of two sums over the same assets Get179WrkSheet lists, with both positions passed to
// withComputedColumns.
ado::RecordsetPtr DeprSupport::Get179andCostTotal(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "Get179andCostTotal", [&] {
        const std::string year = to_string(intYear);
        return withComputedColumns(
            openQuery(" SELECT Sum(Cost * bussiness_percent)as cost, Sum([179_deduction]) From tblAssets Where "
                      "Company_Id = " +
                      to_string(lngCompanyId) + " And DatePart('yyyy', [In_Service_date]) = " + year +
                      " And Type_179 = true and (DatePart('yyyy', sold_date) > " + year +
                      " or sold_date = #01/01/1900#) "),
            {amountColumn(0), amountColumn(1)});
    });
}

// Counts from January 1, so it covers the whole year; Get4QtrAssetCost differs only in starting at
// October 1.
std::int32_t DeprSupport::GetTotalAssetCost(std::int32_t lngID, std::int16_t intYear) {
    return withTags(kClass, "GetTotalAssetCost", [&] {
        return readNumber(assetCostSql(lngID, intYear, "1/1/",
                                       "Select sum((cost * bussiness_percent)-([179_deduction] +  other_deductions)) "
                                       "FROM tblAssets,  tblDeprMethods where company_Id = ",
                                       "(Method = 'MACRS' OR Method = 'Listed')"));
    });
}

// Same filters as GetTotalAssetCost, but limited to assets placed in service from October 1
// through December 31.
std::int32_t DeprSupport::Get4QtrAssetCost(std::int32_t lngID, std::int16_t intYear) {
    return withTags(kClass, "Get4QtrAssetCost", [&] {
        return readNumber(assetCostSql(lngID, intYear, "10/1/",
                                       "Select sum((cost * bussiness_percent)-([179_deduction] + other_deductions)) "
                                       "from tblAssets,  tblDeprMethods where company_Id = ",
                                       "(Method = 'MACRS'  OR Method = 'Listed')"));
    });
}

// Reads the carryover column that Save179 writes, for one company and year.
std::int32_t DeprSupport::Get179CarryOver(std::int32_t lngID, std::int16_t intYear) {
    return withTags(kClass, "Get179CarryOver", [&] {
        return readNumber("Select [179 CarryOver] from tblmisc4562Data where company_Id = " + to_string(lngID) +
                          " And Year = " + to_string(intYear));
    });
}

std::int32_t DeprSupport::Get179IncomeLimit(std::int32_t lngID, std::int16_t intYear) {
    return withTags(kClass, "Get179IncomeLimit", [&] {
        return readNumber("Select [179 Income Limit] from tblMisc4562Data where Company_Id = " + to_string(lngID) +
                          " And Year = " + to_string(intYear));
    });
}

// strType goes through textLiteral rather than being spliced in raw; position 0 is named "life".
ado::RecordsetPtr DeprSupport::GetLives(const std::string& strType) {
    return withTags(kClass, "GetLives", [&] {
        return withWrittenNames(openQuery("select life from tbllives  where type = " + textLiteral(strType) + " order by life"),
                                {{0, "life"}});
    });
}

// Each text is the class description, 50 spaces, the life, '-', the auto type, a backslash (the
// C++ "\\" is one character in the SQL) and the amortize number. Position 0 goes through
// textColumn with 255, and position 1 is named "Id".
ado::RecordsetPtr DeprSupport::GetTypes(std::int32_t lngType) {
    return withTags(kClass, "GetTypes", [&] {
        return withWrittenNames(
            withComputedColumns(
                openQuery("SELECT tblDeprClass.Description + '" + std::string(50, ' ') +
                          "' + [Life] + '-' + [If Auto - Type] +'\\' + [Amortize #], tblDeprClass.Id FROM "
                          "tblDeprClass INNER JOIN tblDeprMethods ON tblDeprClass.Method_ID  = tblDeprMethods.ID "
                          "Where tblDeprClass.Method_ID = " +
                          to_string(lngType) + " ORDER BY tblDeprClass.Description"),
                {textColumn(0, 255)}),
            {{1, "Id"}});
    });
}

// The method column comes from tbldeprmethods and sits at position 10, which is named "method".
// depr_class_id is selected twice, at positions 9 and 17.
ado::RecordsetPtr DeprSupport::GetAsset(std::int32_t lngAssetId, std::int32_t lngCompanyId) {
    return withTags(kClass, "GetAsset", [&] {
        return withWrittenNames(
            openQuery("SELECT Asset_num, Asset_name, Cost, [Allowance 30 %], In_Service_date, bussiness_percent, "
                      "[179_deduction],  convention, life_id, depr_class_id, method, sold_date, sold_amt, gain_loss, "
                      "other_deductions, notes, Type_179,  depr_class_ID, life, vehicle_num, amortize_code, "
                      "actual_method  From tblAssets, tbldeprmethods Where Asset_num = " +
                      to_string(lngAssetId) + " and company_Id = " + to_string(lngCompanyId) +
                      " And tblAssets.depr_method = tbldeprmethods.ID"),
            {{10, "method"}});
    });
}

// Keeps only ADS or MACRS assets of the company placed in service in the year, with life 50 and a
// tblLives row of the same method and life. Depreciation rows are matched on Client_num as the
// company.
ado::RecordsetPtr DeprSupport::GetDetailDepr(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "GetDetailDepr", [&] {
        const std::string year = to_string(intYear);
        return withComputedColumns(
            openQuery(" SELECT Asset_name as Description, tblDeprmethods.method as Type, In_Service_date as  [In "
                      "Service],    tblAssets.Life as [Life], Abbreviation as Convention,  tblLives.Method, (cost * "
                      "bussiness_percent) AS [Basis      ], tblDepr.depr as Depreciation FROM tblAssets, "
                      "tblDeprMethods, tblDepr, tblconvention, tblLives WHERE  tblDeprMethods.ID = "
                      "tblAssets.depr_method and  tblAssets.Company_Id = tblDepr.Client_num AND  tblAssets.Asset_num = "
                      "tblDepr.asset_num  and (tblDeprMethods.Method ='ADS'or tblDeprMethods.Method ='MACRS')  AND "
                      "tblAssets.Company_Id= " +
                      to_string(lngCompanyId) + " AND tblDepr.year= " + year +
                      " AND datepart('yyyy', in_service_date)= " + year +
                      " and tblAssets.life = 50 and convention = tblconvention.id  and tblLives.Type = "
                      "tblDeprMethods.Method  AND tblAssets.life = tblLives.Life order by tblDeprmethods.method"),
            {amountColumn(6)});
    });
}

// Counts the company's tblMisc4562Data rows for the year; Save179 makes the same count before
// choosing insert or update.
std::int32_t DeprSupport::CheckForMisc4562(std::int16_t intYear, std::int32_t lngCompanyId) {
    return withTags(kClass, "CheckForMisc4562", [&] {
        return readNumber("SELECT count(*) FROM tblMisc4562Data WHERE year = " + to_string(intYear) +
                          " and Company_Id = " + to_string(lngCompanyId));
    });
}

// Position 5 is Percent and position 4 is named "Life". Only assets placed in service in the year
// and not disposed of in it are kept.
ado::RecordsetPtr DeprSupport::GetNewAssets(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "GetNewAssets", [&] {
        const std::string year = to_string(intYear);
        return withWrittenNames(
            withComputedColumns(
                openQuery(
                    "SELECT Asset_name as Description, Asset_num as [Asset #   ], In_Service_date as [In Service  ], "
                    "  Method, [Life], bussiness_percent * 100 as [Percent], Cost as [Asset Cost ], [Allowance 30 "
                    "%]as Allowances ,[179_deduction] as [179 Ded ],other_deductions as [Other Ded] FROM tblAssets, "
                    "tblDeprMethods WHERE depr_method = tblDeprMethods.id  and Company_Id = " +
                    to_string(lngCompanyId) + " and datepart('yyyy', in_service_date) = " + year +
                    " and " + notDisposedInYear(year) + " Order By method, life"),
                {amountColumn(5)}),
            {{4, "Life"}});
    });
}

// Counts assets of every company that point at the class.
std::int32_t DeprSupport::CheckClassId(std::int32_t lngDepr_Class_Id) {
    return withTags(kClass, "CheckClassId", [&] {
        return readNumber("SELECT count(*) FROM tblAssets WHERE DEPR_class_id = " + to_string(lngDepr_Class_Id));
    });
}

// disposedInYear supplies the sold-date filter; position 4 is the business-use Basis.
ado::RecordsetPtr DeprSupport::GetDisposedAssets(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "GetDisposedAssets", [&] {
        return withComputedColumns(
            openQuery(" SELECT Asset_name as Description, Asset_num as [Asset #   ], In_Service_date as [In Service  "
                      "], sold_date as [Sold Date],  Cost* bussiness_percent as [Basis    ], sold_amt as [Sold Amt] ,  "
                      "gain_Loss as [Gain/Loss] From tblAssets WHERE " +
                      disposedInYear(to_string(intYear)) + " And Company_Id = " + to_string(lngCompanyId) +
                      " order by sold_date"),
            {amountColumn(4)});
    });
}

// The LEFT JOIN keeps assets without a class, and their Category is null. Assets are kept when in
// service by year end and either sold in year 1900 or sold after the year.
ado::RecordsetPtr DeprSupport::GetPropertTax(std::int32_t intCompanyID, std::int16_t intYear) {
    return withTags(kClass, "GetPropertTax", [&] {
        const std::string year = to_string(intYear);
        return openQuery(
            " SELECT tblDeprClass.Description as Category, tblAssets.In_Service_date as [In Service  ], "
            "tblAssets.Asset_num as [Asset ID  ], tblAssets.Asset_name as [Description" +
            std::string(26, ' ') +
            "], tblAssets.Cost as [Asset Cost] FROM tblAssets LEFT JOIN tblDeprClass ON "
            "tblAssets.depr_class_Id = tblDeprClass.ID  Where tblAssets.In_Service_date <= #12/31/" +
            year + "# And tblAssets.Company_Id = " + to_string(intCompanyID) +
            " and (datepart('yyyy',sold_date) = 1900 or datepart('yyyy',sold_date) > " + year +
            ") ORDER BY tblDeprClass.Description, tblAssets.In_Service_date");
    });
}

// The worksheet of GetAssetWrkSheet, narrowed to assets placed in service in the same year as the
// depreciation row, and ordered without the service date.
ado::RecordsetPtr DeprSupport::GetNewAssetWrkSheet(std::int32_t lngCompanyId, std::int16_t intYear) {
    return withTags(kClass, "GetNewAssetWrkSheet", [&] {
        return workSheet(workSheetUpToYear(intYear) + " And DatePart('YYYY', in_service_date) = " + to_string(intYear) +
                         " AND tblAssets.Company_Id= " + to_string(lngCompanyId) + " order by Method, life");
    });
}

}  // namespace tally::engine
