#include "maps/internalmapdownloadmanager.h"

#include <QList>
#include <QString>
#include <QStringRef>
#include <QVector>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "genericonlinemap/utils.h"
#include "maps/httpaddress.h"
#include "maps/mapmanager.h"
#include "maps/mapslogging.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "ui/fontawesomesymbols.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"
#include "ui/translator.h"

namespace {

// The non-empty lines of text (white space alone counts as empty), in order; f is called
// with each line until it returns false.
template<typename F>
void forEachLine(const QString &text, F f)
{
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringRef line = text.midRef(start, end - start).trimmed();
        start = end + 1;
        if (!line.isEmpty() && !f(line))
            return;
    }
}

// The display name of a file name: a plain name, blanks for "_", the first character in upper
// case.
QString labelOf(const QString &fileName)
{
    QString label = plainNameFromFileName(fileName);
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!label.isEmpty())
        label[0] = label.at(0).toUpper();
    return label;
}

// The entry of one catalogue line "folder;size;file name", or null when the line has not
// exactly three non-empty fields.
MapDownloadItem *entryOf(const QStringRef &line, const QString &baseAddress)
{
    const QVector<QStringRef> fields = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (fields.size() != 3)
        return nullptr;
    const QString region = fields.at(0).trimmed().toString().remove(QStringLiteral("./"));
    bool isNumber = false;
    qlonglong size = fields.at(1).trimmed().toLongLong(&isNumber, 10);
    if (!isNumber)
        size = 0;
    const QString fileName = fields.at(2).trimmed().toString();

    auto *item = new MapDownloadItem(labelOf(fileName));
    item->update_fileSize(size);
    item->update_url(baseAddress + region + QLatin1Char('/') + fileName);
    item->update_region(region);
    return item;
}

} // namespace

InternalMapDownloadManager::InternalMapDownloadManager(QObject *parent)
    : AbstractListManager(parent)
    , m_maps(new SortedKeyValueItemList(this))
    , m_mapsSource(new KeyValueItemList(this))
{
    m_maps->setSourceModel(m_mapsSource);
    m_maps->set_sortType(SortedKeyValueItemList::ST_Order);
    connect(this, &InternalMapDownloadManager::appManagerChanged, this, [this](AbstractManager *appManager) {
        if (!appManager)
            return;
        appManager->registerManager(this);
        refreshMapList();
    });
    updateMenus();
}

InternalMapDownloadManager::~InternalMapDownloadManager() = default;

MapManager *InternalMapDownloadManager::mapManager() const
{
    return m_mapManager;
}

void InternalMapDownloadManager::refreshMapList()
{
    Translator *texts = Translator::instance();
    const QString address = m_globalSettings ? m_globalSettings->mapDownloadCatalogueUrl().trimmed() : QString();
    if (!isHttpAddress(address)) {
        qCInfo(lcMaps) << "no http or https address set for the map download catalogue";
        emit showMessageDialog(texts->strError(), texts->strMapCatalogueAddressNotSet());
        return;
    }

    auto *downloader = new DataDownloader(this);
    downloader->update_errorMessage(texts->strErrorDownloadingData());
    downloader->update_progressMessage(texts->strDownloadingMapInformation());
    downloader->update_maxReplyBytes(maxCatalogueBytes);
    connect(downloader, &DataDownloader::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(downloader, &DataDownloader::showProgressDialog, this, &AbstractManager::showProgressDialog);
    connect(downloader, &DataDownloader::downloadFinished, this,
            [this, downloader](const QByteArray &data) { readCatalogue(downloader, data); });
    connect(downloader, &DataDownloader::canceled, downloader, &QObject::deleteLater);
    downloader->downloadUrl(address);
}

void InternalMapDownloadManager::readCatalogue(DataDownloader *downloader, const QByteArray &data)
{
    downloader->deleteLater();
    QByteArray bytes = data;
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    const QString text = QString::fromUtf8(bytes);

    QString baseAddress;
    bool baseRead = false;
    bool entriesLeft = false;
    QList<KeyValueItem *> entries;
    forEachLine(text, [&](const QStringRef &line) {
        if (!baseRead) {
            baseRead = true;
            baseAddress = line.toString();
            // A tampered catalogue must not turn downloads into reads of local files.
            return isHttpAddress(baseAddress);
        }
        MapDownloadItem *entry = entryOf(line, baseAddress);
        if (!entry)
            return true;
        if (entries.size() == maxCatalogueEntries) {
            delete entry;
            entriesLeft = true;
            return false;
        }
        entries.append(entry);
        return true;
    });

    if (!baseRead || !isHttpAddress(baseAddress)) {
        if (baseRead)
            qCWarning(lcMaps) << "map download catalogue ignored: its base address is no http or https address";
        Translator *texts = Translator::instance();
        emit showMessageDialog(texts->strError(), texts->strErrorDownloadingData());
        return;
    }
    if (entriesLeft)
        qCWarning(lcMaps) << "map download catalogue: only the first" << maxCatalogueEntries << "entries are taken";

    // Each catalogue read replaces the list, so a second refresh shows every entry once.
    m_mapsSource->clear();
    m_mapsSource->append(entries);
}

void InternalMapDownloadManager::downloadMap(MapDownloadItem *map)
{
    if (!map)
        return;
    if (!m_mapManager) {
        qCWarning(lcMaps) << "map download catalogue: no map manager to download" << map->label();
        return;
    }
    m_mapManager->downloadMap(map->url());
}

void InternalMapDownloadManager::createPopupMenuForListEntry(MapDownloadItem *)
{
    popupMenuEntries()->clear();
}

bool InternalMapDownloadManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool InternalMapDownloadManager::set_mapManager(MapManager *mapManager)
{
    if (m_mapManager == mapManager)
        return false;
    m_mapManager = mapManager;
    emit mapManagerChanged(mapManager);
    return true;
}

bool InternalMapDownloadManager::update_maps(SortedKeyValueItemList *maps)
{
    if (m_maps == maps)
        return false;
    m_maps = maps;
    emit mapsChanged(maps);
    return true;
}

void InternalMapDownloadManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);
    MenuInfoItem *refresh =
        topMenus()->createItem(translator->strRefresh(), symbols->fa_refresh(), true, MenuInfoItem::MT_Icon);
    connect(refresh, &MenuInfoItem::triggered, this, &InternalMapDownloadManager::refreshMapList);
}

#include "moc_internalmapdownloadmanager.cpp"
