#include "CurrentCompany.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "AppIdentity.h"
#include "CompanyPersist.h"
#include "DeskCommands.h"
#include "DesktopState.h"
#include "Prompts.h"
#include "ShellConversions.h"
#include "frmCompany.h"
#include "mdiMain.h"

namespace tally::desk {

namespace {

struct RegisterCompany {
    std::int32_t id = 0;
    QString name;
};

using CompanyList = std::vector<RegisterCompany>;

// The register's companies in the picker's order. Nothing when the register cannot be read: start-up's first
// reads and the restore have already shown why, and a second box would only repeat it. Saves stay safe then, as
// the engine refuses any row for a company the register does not hold.
std::optional<CompanyList> registerCompanies() {
    try {
        CompanyList companies;
        const ado::RecordsetPtr rs = engine::CompanyPersist().GetCompanyList();
        for (; !rs->EOF_(); rs->MoveNext())
            companies.push_back({toLong(QString::fromStdString((*rs)["id"].toString())),
                                 QString::fromStdString((*rs)["Company Name"].toString())});
        return companies;
    } catch (...) {
        return std::nullopt;
    }
}

const RegisterCompany* findCompany(const CompanyList& companies, std::int32_t id) {
    const auto found =
        std::find_if(companies.begin(), companies.end(), [id](const RegisterCompany& c) { return c.id == id; });
    return found == companies.end() ? nullptr : &*found;
}

}  // namespace

void MakeCompanyCurrent(std::int32_t id, const QString& name) {
    const bool changed = id != glngCompanyId;
    gstrCompanyName = name;
    SetCompanyId(id);
    if (mdiMain* main = mainWindow())
        main->setWindowTitle(id > 0 ? companyCaption(name) : QString::fromLatin1(kAppTitle).trimmed());
    if (const auto& companyChanged = deskCommands().companyChanged; changed && companyChanged) companyChanged();
}

bool ConfirmCurrentCompany() {
    const std::optional<CompanyList> companies = registerCompanies();
    if (!companies) return false;
    if (const RegisterCompany* current = findCompany(*companies, glngCompanyId)) {
        MakeCompanyCurrent(current->id, current->name);
        return false;
    }
    if (companies->empty()) {
        ui::prompts().msgBox(QStringLiteral("This register holds no company/client. Add one with Maintenance > "
                                            "Companies/Clients, then select it with Tools > Set Company/Client."),
                             ui::mb::OKOnly | ui::mb::Exclamation);
        MakeCompanyCurrent(0, QString());
        return false;
    }
    // None was current (the register had none): the picker alone asks for one.
    if (glngCompanyId > 0)
        ui::prompts().msgBox(QStringLiteral("The company/client \"%1\" that was current is not in this register. "
                                            "Please select a company/client.")
                                 .arg(gstrCompanyName),
                             ui::mb::OKOnly | ui::mb::Exclamation);
    ShowCompanyPicker();
    // Cancel, New or a picker that could not open: the missing company must not stay current.
    if (!findCompany(*companies, glngCompanyId))
        MakeCompanyCurrent(companies->front().id, companies->front().name);
    return true;
}

void RefreshCurrentCompanyName() {
    const std::optional<CompanyList> companies = registerCompanies();
    if (!companies) return;
    if (const RegisterCompany* current = findCompany(*companies, glngCompanyId))
        MakeCompanyCurrent(current->id, current->name);
}

}  // namespace tally::desk
