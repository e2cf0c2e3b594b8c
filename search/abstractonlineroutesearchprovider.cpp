#include "search/abstractonlineroutesearchprovider.h"

#include "search/searchlogging.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

int AbstractOnlineRouteSearchProvider::s_nextRouteProviderId = -2;

AbstractOnlineRouteSearchProvider::AbstractOnlineRouteSearchProvider(QObject *parent)
    : AbstractSearchProvider(true, parent)
    , m_providerId(s_nextRouteProviderId--)
    , m_settings(GlobalSettings::instance())
{
    const QVariantMap options = getPluginData();
    m_userAgent = options.contains(USER_AGENT_KEY) ? options.value(USER_AGENT_KEY).toString() : defaultUserAgent();

    m_downloader = createDownloader();
    m_downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
    connect(m_downloader, &DataDownloader::downloadFinished, this,
            &AbstractOnlineRouteSearchProvider::processDownloadedData);
}

AbstractOnlineRouteSearchProvider::~AbstractOnlineRouteSearchProvider() = default;

bool AbstractOnlineRouteSearchProvider::hasOptions()
{
    return true;
}

void AbstractOnlineRouteSearchProvider::showOptions() {}

qlonglong AbstractOnlineRouteSearchProvider::getProviderId()
{
    return m_providerId;
}

void AbstractOnlineRouteSearchProvider::fillOptionFields(GenericFieldList *fields)
{
    auto *userAgentField = new TextInputField(Translator::instance()->strUserAgent(), m_userAgent);
    connect(userAgentField, &TextInputField::textChanged, this, [this](const QString &text) {
        m_userAgent = text;
        storeOption(USER_AGENT_KEY, text);
    });
    fields->append(userAgentField);
}

void AbstractOnlineRouteSearchProvider::startRequest(const QNetworkRequest &request, const QByteArray &postData)
{
    showProgress(true);
    if (postData.isEmpty())
        m_downloader->sendGetRequest(request);
    else
        m_downloader->sendPostRequest(request, postData);
}

QVariantMap AbstractOnlineRouteSearchProvider::getPluginData()
{
    if (!m_settings) {
        qCWarning(lcSearch) << "getPluginData: no settings object";
        return QVariantMap();
    }
    return m_settings->routeSearchPluginsDataRef()[pluginDataKey()].toMap();
}

void AbstractOnlineRouteSearchProvider::setPluginData(const QVariantMap &data)
{
    if (!m_settings) {
        qCWarning(lcSearch) << "setPluginData: no settings object";
        return;
    }
    m_settings->routeSearchPluginsDataRef().insert(pluginDataKey(), data);
}

void AbstractOnlineRouteSearchProvider::storeOption(const QString &key, const QVariant &value)
{
    QVariantMap options = getPluginData();
    options.insert(key, value);
    setPluginData(options);
}

void AbstractOnlineRouteSearchProvider::appendChoiceField(GenericFieldList *fields, const QString &label,
                                                          const QStringList &values, QString *current,
                                                          const QString &key)
{
    auto *field = new ComboBoxField(label);
    for (const QString &value : values)
        field->rows()->append(new KeyValueItem(value, value));
    field->set_currentIndex(values.indexOf(*current));
    connect(field, &ComboBoxField::currentIndexChanged, this, [this, field, current, key](int index) {
        if (index < 0 || index >= field->rows()->count())
            return;
        *current = field->rows()->at(index)->value().toString();
        storeOption(key, *current);
    });
    fields->append(field);
}

void AbstractOnlineRouteSearchProvider::reportUnreadableReply()
{
    const Translator *texts = Translator::instance();
    emit showMessageDialog(texts->strError(), texts->strErrorDownloadingData());
}

void AbstractOnlineRouteSearchProvider::finishSearch(const QGeoPath &path,
                                                     const QList<RoutingInstruction> &instructions,
                                                     const QString &serviceError)
{
    hideProgress();
    emit searchFinished(path, instructions);
    if (path.size() > 0)
        return;
    const Translator *texts = Translator::instance();
    const QString message = serviceError.isEmpty()
                                ? texts->strNoRouteFound()
                                : QStringLiteral("%1\n%2").arg(texts->strNoRouteFound(), serviceError);
    emit showMessageDialog(texts->strResults(), message);
}

#include "moc_abstractonlineroutesearchprovider.cpp"
