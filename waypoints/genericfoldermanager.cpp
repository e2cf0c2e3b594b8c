#include "waypoints/genericfoldermanager.h"

#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/sortedgenericfolderlist.h"
#include "waypoints/waypointslogging.h"

namespace {
// The values of the two rows of the removal choice.
constexpr int REMOVE_FOLDER_ONLY = 0;
constexpr int REMOVE_FOLDER_AND_CONTENT = 1;
} // namespace

GenericFolderManager::GenericFolderManager(AbstractDatabaseStorageItem::StorageType storageType, bool withRootFolder,
                                           DatabaseManager *database, QObject *parent)
    : QObject(parent)
    , m_storageType(storageType)
    , m_database(database)
    , m_folders(new SortedGenericFolderList(this))
    , m_sourceFolders(new GenericFolderList(this))
{
    if (withRootFolder) {
        auto *root = new GenericFolder(m_storageType, QLatin1String(ROOT_FOLDER_LABEL));
        root->update_deletable(false);
        m_sourceFolders->append(root);
        set_selectedIndex(0);
    }
    if (m_database) {
        GenericFolder prototype(m_storageType, QString());
        const QList<AbstractDatabaseStorageItem *> items = m_database->loadStorageItems(&prototype);
        for (AbstractDatabaseStorageItem *item : items) {
            if (auto *folder = qobject_cast<GenericFolder *>(item))
                m_sourceFolders->append(folder);
            else
                delete item;
        }
    } else {
        qCWarning(lcWaypoints) << "Folders: no database, stored folders not loaded";
    }
    m_folders->setSourceModel(m_sourceFolders);
}

GenericFolderManager::~GenericFolderManager() = default;

GenericFolder *GenericFolderManager::addFolder(const QString &label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    auto *folder = new GenericFolder(m_storageType, trimmed);
    if (folder->thread() != thread())
        folder->moveToThread(thread());
    // Like every store of the folders, the outcome is the storage layer's to log: a folder
    // that could not be stored still enters the list and is gone at the next start.
    if (m_database)
        m_database->saveStorageItem(folder);
    else
        qCWarning(lcWaypoints) << "Folders: no database, folder not stored:" << trimmed;
    m_sourceFolders->append(folder);
    // The new folder is selected even when it takes the row of the folder selected before.
    const int row = m_folders->indexOf(folder);
    if (!set_selectedIndex(row))
        emit selectedIndexChanged(row);
    return folder;
}

GenericFolder *GenericFolderManager::getFolderForLabel(const QString &label) const
{
    for (int i = 0; i < m_sourceFolders->count(); ++i) {
        GenericFolder *folder = m_sourceFolders->at(i);
        if (folder->label() == label)
            return folder;
    }
    return nullptr;
}

GenericFolder *GenericFolderManager::getFolderForId(qlonglong id, bool defaultOnError) const
{
    for (int i = 0; i < m_sourceFolders->count(); ++i) {
        GenericFolder *folder = m_sourceFolders->at(i);
        if (folder->dbRowId() == id)
            return folder;
    }
    return defaultOnError ? m_sourceFolders->at(0) : nullptr;
}

qlonglong GenericFolderManager::getSelectedFolderId() const
{
    const GenericFolder *folder = m_folders->get(m_selectedIndex);
    return folder ? folder->dbRowId() : -1;
}

int GenericFolderManager::setSelectedFolderId(qlonglong id)
{
    for (int row = 0; row < m_folders->rowCount(); ++row) {
        const GenericFolder *folder = m_folders->get(row);
        if (folder && folder->dbRowId() == id) {
            set_selectedIndex(row);
            return row;
        }
    }
    return -1;
}

void GenericFolderManager::addFolderUI()
{
    addFolderUI(nullptr);
}

void GenericFolderManager::addFolderUI(const std::function<void(GenericFolder *)> &onAdded)
{
    Translator *translator = Translator::instance();
    auto *input = new TextInputObject(translator->strAddFolder(), translator->strName() + QLatin1Char(':'), this);
    connect(input, qOverload<QuestionObject::Result, QString>(&TextInputObject::finished), this,
            [this, onAdded](QuestionObject::Result result, const QString &text) {
                if (result != QuestionObject::R_Ok)
                    return;
                GenericFolder *folder = addFolder(text);
                if (folder && onAdded)
                    onAdded(folder);
            });
    emit showTextInputDialog(input);
}

void GenericFolderManager::offerNewFolderOn(ComboboxButtonField *field)
{
    if (!field)
        return;
    field->update_buttonText(QStringLiteral("+"));
    const QPointer<ComboboxButtonField> guarded(field);
    connect(field, &ComboboxButtonField::buttonClicked, this, [this, guarded]() {
        addFolderUI([this, guarded](GenericFolder *folder) {
            if (guarded)
                guarded->set_currentIndex(m_folders->indexOf(folder));
        });
    });
}

void GenericFolderManager::removeFolderUI(GenericFolder *folder)
{
    if (!isRemovable(folder)) {
        qCWarning(lcWaypoints) << "Folders: refusing to remove" << (folder ? folder->label() : QStringLiteral("null"));
        return;
    }
    Translator *translator = Translator::instance();
    auto *selection = new ListSelectionObject(translator->strDelete(), ListSelectionObject::SM_SingleSelection, this);
    selection->rows()->append(new KeyValueItem(translator->strRemoveFolderOnly(), REMOVE_FOLDER_ONLY));
    selection->rows()->append(new KeyValueItem(translator->strRemoveFolderAndContent(), REMOVE_FOLDER_AND_CONTENT));
    const QPointer<GenericFolder> guarded(folder);
    connect(selection, &ListSelectionObject::finishedSingle, this, [this, guarded](KeyValueItem *selectedItem) {
        if (selectedItem)
            askRemoveQuestion(guarded, selectedItem->value().toInt() == REMOVE_FOLDER_AND_CONTENT);
    });
    emit showListSelectionDialog(selection);
}

void GenericFolderManager::askRemoveQuestion(const QPointer<GenericFolder> &folder, bool deleteContent)
{
    if (!isRemovable(folder))
        return;
    Translator *translator = Translator::instance();
    const QString message = deleteContent ? translator->strGenericFolderRemoveWithContentWarning()
                                          : translator->strGenericFolderRemoveWarning();
    auto *question = new QuestionObject(translator->strDelete(), message, this);
    connect(question, &QuestionObject::finished, this, [this, folder, deleteContent](QuestionObject::Result result) {
        if (result == QuestionObject::R_Ok && isRemovable(folder))
            removeFolder(folder, deleteContent);
    });
    emit showQuestionDialog(question);
}

bool GenericFolderManager::isRemovable(GenericFolder *folder) const
{
    return folder && folder->deletable() && folder->dbRowId() >= 0 && m_sourceFolders->contains(folder);
}

void GenericFolderManager::removeFolder(GenericFolder *folder, bool deleteContent)
{
    const qlonglong folderId = folder->dbRowId();
    const GenericFolder *selectedBefore = m_folders->get(m_selectedIndex);
    if (m_database)
        m_database->deleteStorageItem(folder);
    m_sourceFolders->remove(folder);
    emit folderDeleted(folderId, deleteContent);
    // Row 0 is selected afterwards; when it already was, the folder in it may have changed.
    const int row = m_sourceFolders->isEmpty() ? -1 : 0;
    if (!set_selectedIndex(row) && m_folders->get(row) != selectedBefore)
        emit selectedIndexChanged(row);
}

bool GenericFolderManager::update_folders(SortedGenericFolderList *folders)
{
    if (!folders || m_folders == folders)
        return false;
    m_folders = folders;
    emit foldersChanged(m_folders);
    return true;
}

bool GenericFolderManager::update_sourceFolders(GenericFolderList *sourceFolders)
{
    if (!sourceFolders || m_sourceFolders == sourceFolders)
        return false;
    m_sourceFolders = sourceFolders;
    emit sourceFoldersChanged(m_sourceFolders);
    return true;
}

bool GenericFolderManager::set_selectedIndex(int selectedIndex)
{
    if (m_selectedIndex == selectedIndex)
        return false;
    m_selectedIndex = selectedIndex;
    emit selectedIndexChanged(m_selectedIndex);
    return true;
}

#include "moc_genericfoldermanager.cpp"
