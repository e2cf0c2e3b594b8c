#include "genericonlinemap/sharednetworkaccessmanager.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace {
QPointer<QNetworkAccessManager> s_sharedManager;
}

QNetworkAccessManager *getSharedNetworkAccessManager()
{
    if (s_sharedManager.isNull())
        s_sharedManager = new QNetworkAccessManager();
    return s_sharedManager;
}

bool hasSharedNetworkAccessManager()
{
    return !s_sharedManager.isNull();
}
