#include "search/abstractonlinepoisearchprovider.h"

#include "app/menuinfoitemlist.h"
#include "search/searchlogging.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

int AbstractOnlinePoiSearchProvider::s_nextProviderId = -2;

AbstractOnlinePoiSearchProvider::AbstractOnlinePoiSearchProvider(QObject *parent)
    : AbstractPoiSearchProvider(true, parent)
    , m_providerId(s_nextProviderId--)
    , m_settings(GlobalSettings::instance())
{
    const QVariantMap options = getPluginData();
    m_userAgent = options.contains(USER_AGENT_KEY) ? options.value(USER_AGENT_KEY).toString() : defaultUserAgent();

    m_downloader = createDownloader();
    m_downloader->update_timeoutMs(TIMEOUT_MS);
    m_downloader->update_deadlineMs(DEADLINE_MS);
    m_downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
    connect(m_downloader, &DataDownloader::downloadFinished, this,
            &AbstractOnlinePoiSearchProvider::processDownloadedData);
}

AbstractOnlinePoiSearchProvider::~AbstractOnlinePoiSearchProvider() = default;

qlonglong AbstractOnlinePoiSearchProvider::getProviderId()
{
    return m_providerId;
}

void AbstractOnlinePoiSearchProvider::startRequest(const QNetworkRequest &request)
{
    showProgress(true);
    m_downloader->sendGetRequest(request);
}

QVariantMap AbstractOnlinePoiSearchProvider::getPluginData() const
{
    if (!m_settings) {
        qCWarning(lcSearch) << "getPluginData: no settings object";
        return QVariantMap();
    }
    return m_settings->poiSearchPluginsData().value(pluginDataKey()).toMap();
}

void AbstractOnlinePoiSearchProvider::setPluginData(const QVariantMap &data)
{
    if (!m_settings) {
        qCWarning(lcSearch) << "setPluginData: no settings object";
        return;
    }
    m_settings->poiSearchPluginsDataRef().insert(pluginDataKey(), data);
}

GenericFieldList *AbstractOnlinePoiSearchProvider::createOptionFields()
{
    auto *fields = new GenericFieldList(this);
    const auto endForm = [fields] {
        emit fields->editingFinished();
        fields->deleteLater();
    };
    connect(fields, &GenericFieldList::save, fields, endForm);
    connect(fields, &GenericFieldList::cancel, fields, endForm);

    auto *userAgentField = new TextInputField(Translator::instance()->strUserAgent(), m_userAgent);
    connect(userAgentField, &TextInputField::textChanged, this, [this](const QString &text) {
        m_userAgent = text;
        QVariantMap options = getPluginData();
        options.insert(USER_AGENT_KEY, text);
        setPluginData(options);
    });
    fields->append(userAgentField);
    return fields;
}

MenuInfoItemList *AbstractOnlinePoiSearchProvider::createOptionMenus(GenericFieldList *fields)
{
    auto *menus = new MenuInfoItemList(this);
    MenuInfoItem *close =
        menus->createItem(Translator::instance()->strClose(), QString(), true, MenuInfoItem::MT_Button);
    const QPointer<GenericFieldList> form(fields);
    connect(close, &MenuInfoItem::triggered, menus, [form, menus] {
        if (form)
            emit form->save();
        menus->deleteLater();
    });
    // A form that is cancelled instead of closed takes its menu along.
    if (fields)
        connect(fields, &QObject::destroyed, menus, &QObject::deleteLater);
    return menus;
}

#include "moc_abstractonlinepoisearchprovider.cpp"
