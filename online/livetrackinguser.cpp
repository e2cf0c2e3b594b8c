#include "online/livetrackinguser.h"

LiveTrackingUser::LiveTrackingUser(QObject *parent)
    : QObject(parent)
{
}

LiveTrackingUser::~LiveTrackingUser() = default;

bool LiveTrackingUser::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}
