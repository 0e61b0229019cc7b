// Another copy of the program at work on a register, for the tests of copies taken while it writes: it saves
// assets through the engine as the asset window does (the asset's row and its depreciation schedule in one
// transaction) and tells each confirmed save on its standard output.
//
//   register_writer <register> saves     saves without pause until it is stopped: "saved <name>" after each
//                                        commit, "error <description>" and exit status 1 when a save fails
//   register_writer <register> dies      begins one large save and stops in the middle of it, "in the middle"
//                                        once part of it is in the register's file, and waits to be killed
//   register_writer <register> delete-asset <n>
//                                        deletes asset n and its depreciation as the asset window does, then
//                                        "deleted <n>"
//   register_writer <register> delete-class <id>
//                                        deletes the asset class as table maintenance does, then "deleted <id>"
//   register_writer <register> add-vehicle <class id>
//                                        adds a vehicle of the class in service in 2024 under the next vehicle
//                                        number, as the asset window does, then "vehicle <number>"

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Auto.h"
#include "CalcDepr.h"
#include "ComError.h"
#include "VbDate.h"
#include "modDatabase.h"

namespace {

namespace modDatabase = tally::engine::modDatabase;

constexpr std::int32_t kCompany = 1;
// So many assets in the one save that it no longer fits SQLite's page cache, which then writes part of it into
// the register's file before the commit.
constexpr int kAssetsInALargeSave = 400;

volatile std::sig_atomic_t stopRequested = 0;

void tell(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// A five-year MACRS asset placed in service in 2020: six rows of depreciation.
void saveAsset(const std::string& name) {
    modDatabase::ExecuteQuery("INSERT INTO tblAssets (Company_Id, Asset_name, Cost, [Allowance 30 %], "
                              "[179_deduction], In_Service_date, depr_method, life, convention, other_deductions, "
                              "bussiness_percent, sold_date, sold_amt, amortize_code, Type_179) VALUES (" +
                                  std::to_string(kCompany) + ", '" + name +
                                  "', 10000, 0, 0, '2020-03-01', 1, 5, 1, 0, 1, '" + vb::notSoldDate().toIso() +
                                  "', 0, 0, False)",
                              modDatabase::SharedConnection());
    const std::int32_t number = modDatabase::ReturnDbData("Select max(Asset_num) from tblAssets");
    tally::engine::CalcDepr().DoMacrsDepr(10000, 5, 0, kCompany, number, 1, vb::Date(2020, 3, 1),
                                          vb::notSoldDate(), "N", 0, 0, 1);
}

int saveWithoutPause() {
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    const std::string prefix = "Writer " + std::to_string(::getpid()) + "-";
    for (long i = 0; !stopRequested; ++i) {
        const std::string name = prefix + std::to_string(i);
        tally::engine::inOneTransaction([&] { saveAsset(name); });
        tell("saved " + name);
    }
    return 0;
}

int dieInTheMiddleOfASave() {
    tally::engine::inOneTransaction([&] {
        for (int i = 0; i < kAssetsInALargeSave; ++i) saveAsset("Never committed " + std::to_string(i));
        tell("in the middle");
        for (;;) ::pause();
    });
    return 0;
}

int deleteAsset(const std::string& number) {
    tally::engine::inOneTransaction([&] {
        modDatabase::ExecuteQuery("Delete * from tblAssets where asset_num = " + number + " and company_id = " +
                                      std::to_string(kCompany),
                                  modDatabase::SharedConnection());
        modDatabase::ExecuteQuery("Delete * from tblDepr where asset_num = " + number + " and client_num = " +
                                      std::to_string(kCompany),
                                  modDatabase::SharedConnection());
    });
    tell("deleted " + number);
    return 0;
}

int deleteClass(const std::string& id) {
    modDatabase::ExecuteQuery("Delete * from tblDeprClass where ID = " + id, modDatabase::SharedConnection());
    tell("deleted " + id);
    return 0;
}

// A Listed five-year vehicle bought in June 2024, 80 % business use, without allowance or section 179.
int addVehicle(const std::string& classId) {
    std::int32_t vehicle = 0;
    tally::engine::inOneTransaction([&] {
        vehicle = tally::engine::Auto().GetNextVehicleNum(2024, kCompany);
        modDatabase::ExecuteQuery(
            "INSERT INTO tblAssets (Company_Id, Asset_name, Cost, [Allowance 30 %], [179_deduction], "
            "In_Service_date, depr_method, life, convention, other_deductions, bussiness_percent, sold_date, "
            "sold_amt, depr_class_id, amortize_code, vehicle_num, actual_method, Type_179) VALUES (" +
                std::to_string(kCompany) + ", 'Second copy car', 20000, 0, 0, '2024-06-01', 9, 5, 1, 0, 0.8, '" +
                vb::notSoldDate().toIso() + "', 0, " + classId + ", 0, " + std::to_string(vehicle) +
                ", '200 DB', False)",
            modDatabase::SharedConnection());
        const std::int32_t number = modDatabase::ReturnDbData("Select max(Asset_num) from tblAssets");
        tally::engine::CalcDepr().DoMacrsDepr(16000, 5, 0, kCompany, number, 1, vb::Date(2024, 6, 1),
                                              vb::notSoldDate(), "G", 0, 0, 0.8);
    });
    tell("vehicle " + std::to_string(vehicle));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: register_writer <register> saves|dies|delete-asset <n>|delete-class <id>|"
                    "add-vehicle <class id>\n",
                   stderr);
        return 2;
    }
    modDatabase::UseDatabaseFile(argv[1]);
    const std::string mode = argv[2];
    const std::string argument = argc > 3 ? argv[3] : "";
    try {
        if (mode == "delete-asset") return deleteAsset(argument);
        if (mode == "delete-class") return deleteClass(argument);
        if (mode == "add-vehicle") return addVehicle(argument);
        return mode == "dies" ? dieInTheMiddleOfASave() : saveWithoutPause();
    } catch (const tally::ComError& e) {
        tell("error " + e.description());
        return 1;
    }
}
