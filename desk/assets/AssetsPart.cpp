/*
 * Keeps at most one asset window in the main window's MDI area and hands its show and close
 * commands and two services to the rest of the desk. A static QPointer remembers the window and
 * goes null when the form is destroyed. An open window is only brought forward, and a closed one
 * is built fresh. installAssetsPart has to run before those commands or services are called.
 */
#include "AssetsPart.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "ChildArrangement.h"
#include "DeskCommands.h"
#include "Depr.h"
#include "PartServices.h"
#include "Twips.h"
#include "frmAsset.h"
#include "mdiMain.h"

namespace tally::desk {

namespace {

// A function-local static, built on first use.
QPointer<frmAsset>& openWindow() {
    static QPointer<frmAsset> window;
    return window;
}

void showAssetWindow() {
    if (frmAsset* open = openWindow()) {
        if (QMdiSubWindow* sub = assetSubWindow(*open)) sub->mdiArea()->setActiveSubWindow(sub);
        open->activateWindow();
        return;
    }
    mdiMain* main = mainWindow();
    // Without the main window there is no MDI area to open into, so nothing happens.
    if (!main) return;
    auto* form = new frmAsset;
    openWindow() = form;
    QMdiSubWindow* sub = main->mdiArea().addSubWindow(form);
    // Closing the sub-window deletes it together with the form inside, which nulls the remembered
    // pointer.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(form->windowTitle());
    // The form is filled before it is shown, so it never appears empty.
    Depr::ItializeAssetForm(*form);
    sub->show();
    keepInView(*sub);
    form->txtDescription->setFocus();
}

bool closeAssetWindow() {
    frmAsset* open = openWindow();
    if (!open) return true;
    QWidget* outer = assetSubWindow(*open);
    // Closing the outer sub-window runs the form's closeEvent, which can refuse. The return tells
    // the caller whether the window really closed.
    return outer ? outer->close() : open->close();
}

}  // namespace

frmAsset* assetWindow() { return openWindow(); }

void installAssetsPart(DeskCommands& commands) {
    commands.showAssetWindow = showAssetWindow;
    commands.closeAssetWindow = closeAssetWindow;
    // Lets other parts ask the asset code for the 4562 check without depending on the window.
    partServices().misc4562Ok = [](std::int16_t year, std::int32_t companyId) {
        return Depr::Misc4562OK(year, companyId);
    };
    partServices().assetClassesChanged = [] {
        // Only an open window follows a changed class list; with none open, nothing is done.
        if (frmAsset* open = openWindow()) open->classesChanged();
    };
}

}  // namespace tally::desk
