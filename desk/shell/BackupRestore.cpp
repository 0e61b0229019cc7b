#include "BackupRestore.h"

#include <filesystem>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ComError.h"
#include "CurrentCompany.h"
#include "DatabaseFiles.h"
#include "DesktopState.h"
#include "ErrorReport.h"
#include "Prompts.h"
#include "RegisterFile.h"
#include "StatusLine.h"
#include "db.h"
#include "modDatabase.h"

namespace tally::desk {

namespace {

const QString kFilter = QStringLiteral("Database Files (*.mdb *.MDB)");

namespace DatabaseFiles = engine::DatabaseFiles;

std::filesystem::path liveDatabasePath() { return engine::modDatabase::DatabasePath(); }
std::filesystem::path chosenPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

constexpr const char* kRestoreAdvice = "File > Restore Database puts a backup in its place.";

// `error` with `sentence` after its description.
ComError withSentence(const ComError& error, const std::string& sentence) {
    const std::string& text = error.description();
    const char* joint = !text.empty() && text.back() == '.' ? " " : ". ";
    return ComError(error.number(), error.source(), text + joint + sentence, error.tagClass(), error.tagOperation());
}

// Runs `work` on the database file with the engine disconnected; errors show under `prefix`. The connection is
// opened again on every path: on the ordinary one as the last step of the work, after a failure once that
// error is shown. A reconnect that fails there is shown too, as every engine call fails from then on.
bool withEngineOffline(const QString& prefix, const std::function<void()>& work) {
    bool reconnectPending = false;
    const bool done = trapStep(prefix, ErrorLayout::ErrorNumber, [&] {
        engine::db().Disconnect();
        reconnectPending = true;
        work();
        reconnectPending = false;
        engine::db().dbConnection();
    });
    if (reconnectPending)
        trapStep(QStringLiteral("Error in dbConnection "), ErrorLayout::ErrorNumber,
                 [] { engine::db().dbConnection(); });
    return done;
}

}  // namespace

void BackupDatabase() {
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Select where to Save the Database");
    request.filter = kFilter;
    request.initialDir = QDir::homePath();
    request.fileName = QString::fromLatin1(engine::kDatabaseFileName);
    request.defaultSuffix = QStringLiteral("mdb");
    request.overwritePrompt = true;
    const auto target = ui::prompts().saveFile(request);
    if (!target) return;

    const bool done = withEngineOffline(QStringLiteral("Error in BackupDatabase "), [&] {
        try {
            DatabaseFiles::Copy(liveDatabasePath(), chosenPath(*target), engine::RegisterFile::ShippedCopy());
        } catch (const DatabaseFiles::DamagedFile& damage) {
            throw withSentence(damage, std::string("A damaged register is not copied: ") + kRestoreAdvice);
        }
    });
    if (done) DisplayMsg(QStringLiteral("Database was successfully backup."));
}

void RestoreDatabase(const std::function<bool()>& closeChildWindows) {
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Select Database to Restore");
    request.filter = kFilter;
    request.initialDir = QDir::homePath();
    request.defaultSuffix = QStringLiteral("mdb");
    request.mustExist = true;
    const auto source = ui::prompts().openFile(request);
    if (!source) return;

    if (QFileInfo(*source).fileName().compare(QLatin1String(engine::kDatabaseFileName), Qt::CaseInsensitive) != 0) {
        ui::prompts().msgBox(QStringLiteral("File name must be DEPR.MDB"), ui::mb::OKOnly | ui::mb::Critical,
                             QStringLiteral("Restore Database"));
        return;
    }
    const QString prefix = QStringLiteral("Error in RestoreDatabase ");
    // The chosen file is checked and copied aside before a window closes; the register itself is no exception, so
    // that a damaged register is never reported restored from itself.
    std::unique_ptr<DatabaseFiles::RestoreCandidate> candidate;
    if (!trapStep(prefix, ErrorLayout::ErrorNumber, [&] {
            candidate = std::make_unique<DatabaseFiles::RestoreCandidate>(
                chosenPath(*source), engine::RegisterFile::ShippedCopy(), liveDatabasePath());
        }))
        return;
    if (closeChildWindows && !closeChildWindows()) return;

    const bool done = withEngineOffline(prefix, [&] {
        candidate->RestoreInto(liveDatabasePath());
    });
    if (!done) return;
    // Start-up may have failed to read it from a damaged register, and the backup may hold another; the backup
    // may also lack the current company, or hold another under its id.
    RetrieveDbDefaultYear();
    DisplayMsg(QStringLiteral("Database was successfully restored."));
    ConfirmCurrentCompany();
}

ComError withRestoreAdvice(const ComError& error) {
    try {
        const std::filesystem::path file = liveDatabasePath();
        if (DatabaseFiles::IsDamaged(file, engine::RegisterFile::ShippedCopy())) {
            return withSentence(error, "The register '" + file.string() + "' is damaged or cannot be read: " +
                                           kRestoreAdvice);
        }
    } catch (...) {
        // The register's or the installation's folder cannot be named (no home folder): the error being reported
        // stands as it is.
    }
    return error;
}

}  // namespace tally::desk
