#pragma once
// The current company/client is always a company of the register, shown by the name the register gives it. The
// per-user settings remember it between runs, and the register can change under it (a restore, a rename, another
// copy of the program): it is looked up again by its id at start-up, after a restore and after a company is saved.

#include <cstdint>

#include <QString>

namespace tally::desk {

// Makes company `id` current under `name`: the main window's title says so, and a window listing the former
// company's rows shows the new one's. An id of 0 is no company (a register without any): the title names none.
void MakeCompanyCurrent(std::int32_t id, const QString& name);

// Looks the current company up in the register. Found: the name the register gives it is shown. Not found: a box
// names the company that was current, the picker opens, and unless a company is chosen there the first of the
// picker's list becomes current; a register without companies says so and leaves none current. A register that
// cannot be read leaves everything as it is (its reader has said why). True when the picker was opened.
bool ConfirmCurrentCompany();

// Shows the current company's name as the register now gives it (after a company was saved in maintenance).
void RefreshCurrentCompanyName();

}  // namespace tally::desk
