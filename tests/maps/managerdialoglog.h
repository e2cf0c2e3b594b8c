#pragma once

#include <QObject>
#include <QStringList>

#include "app/abstractmanager.h"
#include "app/progressobject.h"

/// What a manager asked of the application manager, in order: "progress", "message:TEXT",
/// "toast:TEXT", and "progressFinished" when a progress object it showed finishes. A test adds
/// its manager's own signals to `entries`, so that everything stays in one order.
class ManagerDialogLog : public QObject
{
public:
    explicit ManagerDialogLog(AbstractManager *manager)
    {
        connect(manager, &AbstractManager::showProgressDialog, this, [this](QObject *progress) {
            entries << QStringLiteral("progress");
            if (auto *object = qobject_cast<ProgressObject *>(progress)) {
                cancelable = object->cancelable();
                connect(object, &ProgressObject::finished, this,
                        [this]() { entries << QStringLiteral("progressFinished"); });
            }
        });
        connect(manager, &AbstractManager::showMessageDialog, this,
                [this](const QString &, const QString &text) { entries << QStringLiteral("message:") + text; });
        connect(manager, &AbstractManager::showToast, this,
                [this](const QString &text) { entries << QStringLiteral("toast:") + text; });
    }

    QStringList entries;
    /// Whether the last progress shown could be cancelled.
    bool cancelable = true;
};
