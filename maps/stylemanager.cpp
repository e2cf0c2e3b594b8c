#include "maps/stylemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent>

#include <utility>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/webaddress.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "maps/httpaddress.h"
#include "maps/mapslogging.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/sortedmapstyleobjectlist.h"
#include "maps/styleimporter.h"
#include "maps/stylelayerselectionobject.h"
#include "settings/filedownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

constexpr int TOAST_MILLISECONDS = 3000;
// The kind a style download carries in its record.
constexpr int DOWNLOAD_KIND = 5;
// A theme archive holds at most some megabytes: its download takes minutes at most.
constexpr int STYLE_DOWNLOAD_DEADLINE_MS = 10 * 60 * 1000;
// The public pages of the two theme makers that the download form opens in the browser.
const char *const ELEVATE_LEGEND_PAGE = "https://www.openandromaps.org/en/legend/elevate-mountain-hike-theme";
const char *const FREIZEITKARTE_THEME_PAGE = "http://www.freizeitkarte-osm.de/android/en/design.html";

} // namespace

StyleManager::StyleManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_database(database)
{
    m_mapStyleListSource = new MapStyleObjectList(this);
    m_mapStyleList = new SortedMapStyleObjectList(this);
    m_mapStyleList->setSourceModel(m_mapStyleListSource);

    // An import that the end of the program cut short left a folder that no style names.
    if (m_globalSettings)
        StyleImporter::removeUnfinishedFolders(m_globalSettings->mapStylesPath());
    if (database)
        m_mapStyleListSource->append(database->loadStyles());
    const qlonglong mainId = rememberedStyleId(MapManager::L_Main);
    const qlonglong overlayId = rememberedStyleId(MapManager::L_Overlay);
    for (int i = 0; i < m_mapStyleListSource->count(); ++i) {
        MapStyleObject *style = m_mapStyleListSource->at(i);
        if (style->dbRowId() == mainId)
            style->update_loadedAsStyle(MapManager::L_Main);
        else if (style->dbRowId() == overlayId)
            style->update_loadedAsStyle(MapManager::L_Overlay);
    }

    updateMenus();
}

// The running imports store styles through the facade and move them to this thread: they
// end before the manager. Their styles, stored already, come back with the next start.
StyleManager::~StyleManager()
{
    const QSet<ImportWatcher *> running = std::exchange(m_importWatchers, {});
    for (ImportWatcher *watcher : running) {
        watcher->waitForFinished();
        if (watcher->future().resultCount() > 0)
            qDeleteAll(watcher->result());
        delete watcher;
    }
}

qlonglong StyleManager::rememberedStyleId(MapManager::Layer layer) const
{
    if (!m_globalSettings)
        return -1;
    if (layer == MapManager::L_Main)
        return m_globalSettings->lastStyleId();
    if (layer == MapManager::L_Overlay)
        return m_globalSettings->lastOverlayStyleId();
    return -1;
}

MapStyleObject *StyleManager::listedStyleForLayer(MapManager::Layer layer) const
{
    const qlonglong id = rememberedStyleId(layer);
    for (int i = 0; i < m_mapStyleListSource->count(); ++i) {
        if (m_mapStyleListSource->at(i)->dbRowId() == id)
            return m_mapStyleListSource->at(i);
    }
    return nullptr;
}

MapStyleObject *StyleManager::getStyleForLayer(MapManager::Layer layer)
{
    MapStyleObject *result = listedStyleForLayer(layer);
    if (!result) {
        if (!m_defaultStyle) {
            m_defaultStyle = MapStyleObject::createDefaultStyle();
            m_defaultStyle->setParent(this);
        }
        result = m_defaultStyle;
    }
    ensureStyleMenu(result);
    return result;
}

void StyleManager::setStyleForLayer(MapStyleObject *style, MapManager::Layer layer)
{
    if (!style)
        return;
    // The style the layer shows now; its style menu is not needed for that.
    if (MapStyleObject *current = listedStyleForLayer(layer))
        current->update_loadedAsStyle(-1);
    else if (m_defaultStyle)
        m_defaultStyle->update_loadedAsStyle(-1);
    style->update_loadedAsStyle(layer);
    if (m_globalSettings) {
        if (layer == MapManager::L_Main)
            m_globalSettings->update_lastStyleId(style->dbRowId());
        else if (layer == MapManager::L_Overlay)
            m_globalSettings->update_lastOverlayStyleId(style->dbRowId());
    }
    ensureStyleMenu(style);
    emit updateMapStyle(style, layer);
    if (m_globalSettings && !m_globalSettings->desktopWindowMode())
        emit requestCurrentSubViewClose(-1);
}

void StyleManager::unloadStyle(MapStyleObject *style)
{
    if (!style)
        return;
    const bool overlay = m_globalSettings && style->dbRowId() == m_globalSettings->lastOverlayStyleId();
    const MapManager::Layer layer = overlay ? MapManager::L_Overlay : MapManager::L_Main;
    style->update_loadedAsStyle(-1);
    if (m_globalSettings) {
        if (overlay)
            m_globalSettings->update_lastOverlayStyleId(-1);
        else
            m_globalSettings->update_lastStyleId(-1);
    }
    MapStyleObject *replacement = MapStyleObject::createDefaultStyle();
    replacement->setParent(this);
    emit updateMapStyle(replacement, layer);
}

void StyleManager::showStyleOptions(MapManager::Layer layer)
{
    showStyleLayerSelection(getStyleForLayer(layer));
}

void StyleManager::showStyleLayerSelection(MapStyleObject *style)
{
    if (!style) {
        qCWarning(lcMaps) << "MapStyleObject is nullptr";
        return;
    }
    ensureStyleMenu(style);
    auto *info = new StyleLayerSelectionObject(style->mapsforgeSettings(), this);
    const QPointer<MapStyleObject> guardedStyle(style);
    connect(info, &StyleLayerSelectionObject::finish, this,
            [this, guardedStyle, info]() { finishStyleLayerSelection(guardedStyle.data(), info); });
    emit showStyleLayerDialog(info);
}

// The tile provider of a layer reads the choice from the style's flags, so they are written
// before the layer is asked to read the style again.
void StyleManager::finishStyleLayerSelection(MapStyleObject *style, StyleLayerSelectionObject *info)
{
    info->deleteLater();
    // The style was deleted while the dialog was open.
    if (!style)
        return;
    ensureStyleMenu(style);
    const QString settings = style->mapsforgeSettings()->getSettingsString();
    if (settings != style->flags())
        style->set_flags(settings);
    // Only listed styles are stored: the default style has no row and must not get one, or it
    // would come back as a listed style of its own at the next start.
    if (m_database && m_mapStyleListSource->contains(style))
        m_database->saveStyle(style);
    const bool main = m_globalSettings && style->dbRowId() == m_globalSettings->lastStyleId();
    emit requestStyleReload(main ? MapManager::L_Main : MapManager::L_Overlay);
}

void StyleManager::ensureStyleMenu(MapStyleObject *style) const
{
    MapsforgeStyleSettings *settings = style->mapsforgeSettings();
    if (settings && !settings->isInitialized())
        settings->initialize(style->filename(), m_globalSettings ? m_globalSettings->preferedLanguage() : QString());
}

void StyleManager::importStyleAsync(const QString &filePath, MapManager::Layer loadInLayer)
{
    Translator *translator = Translator::instance();
    auto *progress = new ProgressObject(translator->strImporting(), translator->strStyleImportProgress(), this);
    progress->update_cancelable(false);
    emit showProgressDialog(progress);

    auto *watcher = new ImportWatcher(this);
    m_importWatchers.insert(watcher);
    const QPointer<ProgressObject> guardedProgress(progress);
    connect(watcher, &ImportWatcher::finished, this, [this, watcher, filePath, guardedProgress, loadInLayer]() {
        finishImport(watcher, filePath, guardedProgress.data(), loadInLayer);
    });
    StyleImporter::Setup setup;
    if (m_globalSettings) {
        setup.dataRoot = m_globalSettings->appRootPath();
        setup.mapStylesPath = m_globalSettings->mapStylesPath();
    }
    DatabaseManager *database = m_database.data();
    QThread *targetThread = thread();
    watcher->setFuture(QtConcurrent::run([filePath, setup, database, targetThread]() {
        return StyleImporter::importStyle(filePath, setup, database, targetThread);
    }));
}

void StyleManager::finishImport(ImportWatcher *watcher, const QString &filePath, ProgressObject *progress,
                                MapManager::Layer loadInLayer)
{
    const QList<MapStyleObject *> styles = watcher->result();
    Translator *translator = Translator::instance();
    if (styles.isEmpty()) {
        emit showMessageDialog(translator->strError(),
                               translator->strErrorLoadingStyleFile().arg(QFileInfo(filePath).fileName()));
    } else {
        m_mapStyleListSource->append(styles);
        emit showToast(translator->strFinishedImporting(), true, TOAST_MILLISECONDS);
        // A theme dropped on the window or downloaded is drawn at once.
        if (loadInLayer == MapManager::L_Main || loadInLayer == MapManager::L_Overlay)
            setStyleForLayer(styles.last(), loadInLayer);
        for (int i = 0; i < styles.size(); ++i)
            emit styleImported(styles.at(i), i == styles.size() - 1);
    }
    emit styleImportFinished(filePath, styles);

    if (progress) {
        emit progress->finished();
        progress->deleteLater();
    }
    m_importWatchers.remove(watcher);
    watcher->deleteLater();
}

void StyleManager::downloadStyle(const QString &url)
{
    auto *downloader = new FileDownloader(this);
    downloader->update_deadlineMs(STYLE_DOWNLOAD_DEADLINE_MS);
    connect(downloader, &FileDownloader::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(downloader, &FileDownloader::showProgressDialog, this, &AbstractManager::showProgressDialog);
    connect(downloader, &FileDownloader::downloadFinished, this, [this, downloader](const QString &filename) {
        importStyleAsync(filename, MapManager::L_Main);
        if (downloader->pendingDownloadCount() == 0)
            downloader->deleteLater();
    });
    connect(downloader, &FileDownloader::canceled, downloader, &QObject::deleteLater);
    // The archive is unpacked by the import, which removes it afterwards (it lies in the data root).
    const QString target = m_globalSettings ? m_globalSettings->mapStylesPath() : QString();
    downloader->addDownload(FileDownloadInfo(url, target, false, false, DOWNLOAD_KIND));
}

bool StyleManager::otherStyleUses(const MapStyleObject *style, const QString &part, bool wholePath) const
{
    for (int i = 0; i < m_mapStyleListSource->count(); ++i) {
        const MapStyleObject *other = m_mapStyleListSource->at(i);
        if (other == style)
            continue;
        if (wholePath ? other->filename() == part : other->filename().contains(part))
            return true;
    }
    return false;
}

// The record goes first: one that stayed would bring the style back at the next start without
// its theme, so nothing else is removed when it cannot be deleted.
//
// Two imports of one loose theme give two styles on one file, and several themes of an
// archive share its folder: the file and the folder stay while another style uses them. A
// folder goes only when it lies below the styles folder: a loose theme of the data root, or one
// lying directly in the styles folder, must not take its surroundings with it.
bool StyleManager::deleteStyle(MapStyleObject *style)
{
    if (!style)
        return false;
    const QString path = style->filename();
    if (m_database && !m_database->deleteStyle(style)) {
        qCWarning(lcMaps).noquote() << "Style record not deleted, the style is kept:" << style->dbRowId() << path;
        Translator *translator = Translator::instance();
        emit showMessageDialog(translator->strError(), translator->strErrorDeletingFile().arg(path));
        return false;
    }
    if (m_globalSettings && m_globalSettings->isInDataRoot(path, false) && !otherStyleUses(style, path, true)) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qCDebug(lcMaps).noquote() << "Error deleting file: " + path;
        const QString folder = QFileInfo(path).path();
        const QString stylesPath = m_globalSettings->mapStylesPath();
        const bool ownFolder = isPathInsideFolder(folder, stylesPath)
                               && QFileInfo(folder).canonicalFilePath() != QFileInfo(stylesPath).canonicalFilePath();
        if (ownFolder && !otherStyleUses(style, folder, false)) {
            QtConcurrent::run([folder]() {
                if (!QDir(folder).removeRecursively())
                    qCWarning(lcMaps).noquote() << "Error deleting " + folder;
            });
        }
    }
    m_mapStyleListSource->remove(style);
    style->deleteLater();
    return true;
}

QString StyleManager::downloadArchiveName(int number)
{
    if (number == 1)
        return QStringLiteral("OpenAndroMaps Elevate 2");
    if (number == 2)
        return QStringLiteral("Tiramisu");
    return QString();
}

void StyleManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    MenuInfoItemList *top = topMenus();
    MenuInfoItem *search = top->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);

    // The sorting is set as one change: the list emits neither sortTypeChanged nor
    // sortAscendingChanged for it.
    struct SortEntry {
        QString key;
        QString icon;
        SortedMapStyleObjectList::SortType sortType;
        bool ascending;
    };
    const SortEntry sortEntries[] = {
        {translator->strSortByName(), symbols->fa_sort_alpha_asc(), SortedMapStyleObjectList::ST_Name, true},
        {translator->strSortByName(), symbols->fa_sort_alpha_desc(), SortedMapStyleObjectList::ST_Name, false},
        {translator->strSortByDate(), symbols->fa_sort_numeric_asc(), SortedMapStyleObjectList::ST_Added, true},
        {translator->strSortByDate(), symbols->fa_sort_numeric_desc(), SortedMapStyleObjectList::ST_Added, false},
    };
    MenuInfoItem *sort = top->createItem(translator->strSort(), symbols->fa_sort(), true, MenuInfoItem::MT_Icon);
    const QString title = QStringLiteral("%1 %2");
    for (const SortEntry &entry : sortEntries) {
        const QString direction = entry.ascending ? translator->strAscending() : translator->strDescending();
        MenuInfoItem *item =
            sort->subMenus()->createItem(title.arg(entry.key, direction), entry.icon, true, MenuInfoItem::MT_Icon);
        const SortedMapStyleObjectList::SortType sortType = entry.sortType;
        const bool ascending = entry.ascending;
        connect(item, &MenuInfoItem::triggered, this,
                [this, sortType, ascending]() { m_mapStyleList->setSorting(sortType, ascending); });
    }

    MenuInfoItem *more = top->createItem(translator->strMore(), symbols->fa_bars(), true, MenuInfoItem::MT_Icon);
    MenuInfoItem *import = more->subMenus()->createItem(translator->strImportStyles(), symbols->fa_plus_circle(), true,
                                                        MenuInfoItem::MT_Icon);
    connect(import, &MenuInfoItem::triggered, this, [this]() { pickStylesToImport(); });
    MenuInfoItem *download = more->subMenus()->createItem(translator->strDownloadStyles(), symbols->fa_download(), true,
                                                          MenuInfoItem::MT_Icon);
    connect(download, &MenuInfoItem::triggered, this, [this]() { showDownloadForm(); });
}

void StyleManager::createPopupMenuForListEntry(MapStyleObject *style)
{
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    if (!style)
        return;

    // -1 names no style: a record that was never stored is shown in no layer.
    const qlonglong id = style->dbRowId();
    const bool shown =
        id != -1 && (id == rememberedStyleId(MapManager::L_Main) || id == rememberedStyleId(MapManager::L_Overlay));

    Translator *translator = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    const QPointer<MapStyleObject> guarded(style);
    const auto add = [this, entries, guarded](const QString &title, const QString &icon,
                                              void (StyleManager::*action)(MapStyleObject *)) {
        MenuInfoItem *entry = entries->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        connect(entry, &MenuInfoItem::triggered, this, [this, guarded, action]() {
            if (guarded)
                (this->*action)(guarded.data());
        });
    };
    const auto addForLayer = [this, entries, guarded](const QString &title, const QString &icon,
                                                      MapManager::Layer layer) {
        MenuInfoItem *entry = entries->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        connect(entry, &MenuInfoItem::triggered, this, [this, guarded, layer]() {
            if (guarded)
                setStyleForLayer(guarded.data(), layer);
        });
    };

    if (!shown) {
        addForLayer(translator->strSetAsMapStyle(), symbols->fa_paint_brush(), MapManager::L_Main);
        addForLayer(translator->strSetAsOverlayStyle(), symbols->fa_paint_brush(), MapManager::L_Overlay);
    } else {
        add(translator->strUnload(), symbols->fa_minus(), &StyleManager::unloadStyle);
    }
    if (!shown)
        add(translator->strDelete(), symbols->fa_trash(), &StyleManager::askDeleteStyle);
    add(translator->strEdit(), symbols->fa_edit(), &StyleManager::showStyleEditForm);
}

void StyleManager::pickStylesToImport()
{
    FilePickerObject *picker =
        FilePickerObject::create(Translator::instance()->strImportStyles(),
                                 m_globalSettings ? m_globalSettings->lastStyleImportPath() : QString(),
                                 FilePickerObject::getZipExtensions(true), FilePickerObject::FSM_Multi);
    picker->update_fileType(FilePickerObject::FT_MapStyle);
    connect(picker, &FilePickerObject::pickingFinished, this, [this, picker](const QStringList &files) {
        picker->deleteLater();
        importPickedStyles(files);
    });
    emit requestFilePicker(picker);
}

void StyleManager::importPickedStyles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (m_globalSettings)
        m_globalSettings->update_lastStyleImportPath(QFileInfo(files.first()).path());
    for (int i = 0; i < files.size(); ++i)
        importStyleAsync(files.at(i), i == files.size() - 1 ? MapManager::L_Main : MapManager::L_NoLayer);
}

void StyleManager::askDeleteStyle(MapStyleObject *style)
{
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteStyleFile(), this);
    const QPointer<MapStyleObject> guarded(style);
    connect(question, &QuestionObject::finished, this, [this, question, guarded](QuestionObject::Result result) {
        question->deleteLater();
        if (result == QuestionObject::R_Ok && guarded)
            deleteStyle(guarded.data());
    });
    emit showQuestionDialog(question);
}

GenericFieldList *StyleManager::createStyleEditFields(MapStyleObject *style)
{
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(this);
    if (!style)
        return fields;
    const QPointer<MapStyleObject> guarded(style);

    auto *name = new TextInputField(translator->strName(), style->name());
    connect(name, &TextInputField::textChanged, style, &MapStyleObject::set_name);
    fields->append(name);

    auto *file = new TextInputField(translator->strFilename(), QFileInfo(style->filename()).fileName());
    file->update_enabled(false);
    fields->append(file);

    auto *hillshading = new CheckboxField(translator->strEnableHillshadingSupport(), style->enableHillshading());
    connect(hillshading, &CheckboxField::checkedChanged, style, &MapStyleObject::set_enableHillshading);
    fields->append(hillshading);

    auto *layers = new ButtonField(translator->strLayers());
    connect(layers, &ButtonField::clicked, this, [this, guarded]() {
        if (guarded)
            showStyleLayerSelection(guarded.data());
    });
    fields->append(layers);
    return fields;
}

// The edits are in the style already; closing the form stores them. Neither the name nor the
// hill shading needs a layer to read the style again.
void StyleManager::showStyleEditForm(MapStyleObject *style)
{
    ensureStyleMenu(style);
    GenericFieldList *fields = createStyleEditFields(style);
    const QPointer<MapStyleObject> guarded(style);
    connect(fields, &GenericFieldList::save, this, [this, fields, guarded]() {
        fields->finish();
        if (guarded && m_database)
            m_database->saveStyle(guarded.data());
    });
    emit showFieldEdit(Translator::instance()->strEditStyle(), fields, createFieldEditBottomMenus(fields, false),
                       nullptr, false);
}

void StyleManager::showDownloadForm()
{
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(this);

    auto *legend = new ButtonField(translator->strOpenAndroMaps());
    connect(legend, &ButtonField::clicked, this,
            []() { WebAddress::openWebAddress(QString::fromLatin1(ELEVATE_LEGEND_PAGE)); });
    fields->append(legend);
    fields->append(new InfoTextField(translator->strOpenAndroMapsStyleInfo()));

    auto *first = new ButtonField(downloadArchiveName(1));
    connect(first, &ButtonField::clicked, this, [this]() { downloadArchive(1); });
    fields->append(first);

    auto *themePage = new ButtonField(QStringLiteral("Freizeitkarte"));
    connect(themePage, &ButtonField::clicked, this,
            []() { WebAddress::openWebAddress(QString::fromLatin1(FREIZEITKARTE_THEME_PAGE)); });
    fields->append(themePage);

    auto *second = new ButtonField(downloadArchiveName(2));
    connect(second, &ButtonField::clicked, this, [this]() { downloadArchive(2); });
    fields->append(second);

    fields->append(new GenericField(translator->strManualDownload() + QLatin1Char(':'), GenericField::FT_Generic));
    auto *address = new TextInputField(translator->strWebsite(), QStringLiteral("http://"));
    fields->append(address);
    auto *download = new ButtonField(translator->strDownload());
    const QPointer<TextInputField> guardedAddress(address);
    connect(download, &ButtonField::clicked, this, [this, guardedAddress]() {
        if (guardedAddress)
            downloadStyle(guardedAddress->text());
    });
    fields->append(download);
    fields->append(new InfoTextField(translator->strManualDownloadInfo()));

    connect(fields, &GenericFieldList::save, fields, &GenericFieldList::finish);
    connect(fields, &GenericFieldList::cancel, fields, &GenericFieldList::finish);

    // The page has no top menus: an empty list that goes with the form.
    emit showFieldEdit(translator->strDownloadStyles(), fields, createFieldEditBottomMenus(fields, false),
                       new MenuInfoItemList(fields), false);
}

// The archives lie on a server of the theme maker's; their addresses are the user's to enter.
void StyleManager::downloadArchive(int number)
{
    QString address;
    if (m_globalSettings)
        address =
            (number == 1 ? m_globalSettings->styleDownloadUrl1() : m_globalSettings->styleDownloadUrl2()).trimmed();
    if (!isHttpAddress(address)) {
        qCInfo(lcMaps).noquote() << "no http or https address set for the style archive" << downloadArchiveName(number);
        Translator *translator = Translator::instance();
        emit showMessageDialog(translator->strError(),
                               translator->strStyleDownloadAddressNotSet().arg(downloadArchiveName(number)));
        return;
    }
    downloadStyle(address);
}

bool StyleManager::update_mapStyleList(SortedMapStyleObjectList *mapStyleList)
{
    if (m_mapStyleList == mapStyleList)
        return false;
    m_mapStyleList = mapStyleList;
    emit mapStyleListChanged(m_mapStyleList);
    return true;
}

bool StyleManager::update_mapStyleListSource(MapStyleObjectList *mapStyleListSource)
{
    if (m_mapStyleListSource == mapStyleListSource)
        return false;
    m_mapStyleListSource = mapStyleListSource;
    emit mapStyleListSourceChanged(m_mapStyleListSource);
    return true;
}

#include "moc_stylemanager.cpp"
