#pragma once
// A company's own rows (its assets, their depreciation, vehicle use, the employer questionnaire, Form 4562 data)
// hang on a company of tblCompany. The program remembers the current company beside the register, and a restore
// or another copy of the program can take that company away; a row stored for it then belongs to no company, or
// silently to the next company given its id. Every engine connection refuses such a row itself, inside the
// statement that would store it, so no path of the program and no timing between two copies can store one.

#include <string>

namespace tally::engine {

// What a refused statement raises (adoerr::ProviderError); the statement stores nothing.
inline constexpr const char* kCompanyNotInRegisterText =
    "The company/client is not in the register: nothing was saved. Select a company/client (Tools > Set "
    "Company/Client) and try again.";

// The TEMP triggers, as a script for ado::Connection to run when it opens the file.
std::string companyGuardScript();

}  // namespace tally::engine
