#include "search/abstractsearchprovider.h"

#include "app/progressobject.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "settings/networktransfer.h"
#include "ui/translator.h"

const QString AbstractSearchProvider::USER_AGENT_KEY = QStringLiteral("ua");

AbstractSearchProvider::AbstractSearchProvider(bool isOnline, QObject *parent)
    : QObject(parent)
    , m_isOnline(isOnline)
{
}

AbstractSearchProvider::~AbstractSearchProvider() = default;

QString AbstractSearchProvider::defaultUserAgent()
{
    const GlobalSettings *settings = GlobalSettings::instance();
    return settings->appName() + QLatin1Char('/') + settings->appVersion();
}

bool AbstractSearchProvider::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool AbstractSearchProvider::update_isOnline(bool isOnline)
{
    if (m_isOnline == isOnline)
        return false;
    m_isOnline = isOnline;
    emit isOnlineChanged(m_isOnline);
    return true;
}

void AbstractSearchProvider::showProgress(bool cancelable)
{
    if (m_progress)
        return;
    const Translator *translator = Translator::instance();
    auto *progress = new ProgressObject(translator->strSearch(), translator->strSearching(), this);
    if (!cancelable)
        progress->update_cancelable(false);
    m_progress = progress;
    emit showProgressDialog(progress);
}

void AbstractSearchProvider::hideProgress()
{
    NetworkTransfer::closeProgressDialog(m_progress);
}

DataDownloader *AbstractSearchProvider::createDownloader()
{
    auto *downloader = new DataDownloader(this);
    downloader->update_errorMessage(Translator::instance()->strErrorDownloadingData());
    connect(downloader, &DataDownloader::showMessageDialog, this, &AbstractSearchProvider::showMessageDialog);
    connect(downloader, &DataDownloader::showProgressDialog, this, &AbstractSearchProvider::showProgressDialog);
    connect(downloader, &DataDownloader::canceled, this, &AbstractSearchProvider::hideProgress);
    return downloader;
}

#include "moc_abstractsearchprovider.cpp"
