// The backups of the application settings dialog: the result handlers of its four transfer
// buttons (export and import of the main database and of the settings file). All run on the
// GUI thread; they report through the manager's toasts and message dialogs.

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include "app/applogging.h"
#include "app/appmanager.h"
#include "core/storage/databasemanager.h"
#include "core/storage/databaserestore.h"
#include "genericonlinemap/utils.h"
#include "settings/globalsettings.h"
#include "settings/settingsexportfile.h"
#include "ui/translator.h"

namespace {

constexpr int TOAST_DURATION = 3000;
// A toast that names the path of a file (written or not) stays longer.
constexpr int SAVED_TOAST_DURATION = 5000;

// Whether both paths name one existing file (also through links or different spellings).
bool isSameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

void AppManager::exportAppDatabase(const QStringList &paths)
{
    if (paths.isEmpty() || !m_globalSettings)
        return;
    const QString target = paths.first();
    m_globalSettings->update_lastAppDatabaseExportPath(QFileInfo(target).absolutePath());
    Translator *texts = Translator::instance();
    DatabaseManager *database = DatabaseManager::instance();
    const QString databasePath = database ? database->databasePath() : m_globalSettings->mainDatabasePath();
    const QString errorText = texts->strErrorCopyingFile().arg(databasePath);
    // A copy onto its own source, or onto the file the next start would swap in, would
    // replace what it copies.
    if (!database || isSameFile(target, databasePath)
        || isSameFile(target, DatabaseManager::importDatabasePath(m_globalSettings->mainDatabasePath()))) {
        qCWarning(lcApp).noquote().nospace() << "Database export to " << target << " refused";
        emit showMessageDialog(texts->strError(), errorText);
        return;
    }
    if (database->exportDatabase(target))
        emit showToast(texts->strSavedTo().arg(QDir::toNativeSeparators(target)), true, SAVED_TOAST_DURATION);
    else
        emit showMessageDialog(texts->strError(), errorText);
}

void AppManager::importAppDatabase(const QStringList &paths)
{
    if (paths.isEmpty() || !m_globalSettings)
        return;
    const QString source = paths.first();
    m_globalSettings->update_lastAppDatabaseExportPath(QFileInfo(source).absolutePath());
    Translator *texts = Translator::instance();
    const QString errorText = texts->strErrorCopyingFile().arg(source);
    const QString restorePath = DatabaseManager::importDatabasePath(m_globalSettings->mainDatabasePath());

    // Only a file that the next start will swap in becomes the restore file.
    QString problem;
    if (isSameFile(source, restorePath))
        problem = QStringLiteral("it is the waiting restore file");
    else if (!DatabaseRestore::isUsableDatabase(source, &problem))
        problem = QStringLiteral("not a usable database (%1)").arg(problem);
    // A link in the restore file's place is removed, never written through.
    else if (QFileInfo(restorePath).isSymLink() && !QFile::remove(restorePath))
        problem = QStringLiteral("the link %1 cannot be removed").arg(restorePath);
    else if (!copyFile(source, restorePath))
        problem = QStringLiteral("the copy failed");
    if (!problem.isEmpty()) {
        qCWarning(lcApp).noquote().nospace() << "Database import of " << source << " refused: " << problem;
        emit showMessageDialog(texts->strError(), errorText);
        return;
    }
    emit showMessageDialog(texts->strSuccess(), texts->strImportAppDatabaseInstruction());
}

void AppManager::exportSettings(const QStringList &paths)
{
    if (paths.isEmpty() || !m_globalSettings)
        return;
    Translator *texts = Translator::instance();
    const QString path = QDir::toNativeSeparators(paths.first());
    // The file remembers its folder, also when the write fails; a failed write leaves an
    // earlier file as it was and names the file.
    if (SettingsExportFile::write(m_globalSettings, paths.first()))
        emit showToast(texts->strSavedTo().arg(path), true, SAVED_TOAST_DURATION);
    else
        emit showToast(texts->strErrorCreatingFile().arg(path), true, SAVED_TOAST_DURATION);
}

void AppManager::importSettings(const QStringList &paths)
{
    if (paths.isEmpty() || !m_globalSettings)
        return;
    Translator *texts = Translator::instance();
    if (!SettingsExportFile::read(m_globalSettings, paths.first())) {
        emit showToast(texts->strError(), true, TOAST_DURATION);
        return;
    }
    emit showMessageDialog(texts->strSuccess(), texts->strSettingsImportFinishedInfo());
    emit requestCurrentSubViewClose(-1);
    emit settingsImported();
}
