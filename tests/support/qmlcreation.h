#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <memory>

/// Creates an instance of a type of the module "vordanthis.ui" in a fresh engine and returns
/// the error text: empty when QML created one. For the checks that the QML type table
/// registers a class QML cannot create (header-only: the test links Qt's QML module).
inline QString qmlCreationError(const QString &type)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.15\nimport vordanthis.ui 1.0\n%1 {}").arg(type).toUtf8(), QUrl());
    std::unique_ptr<QObject> object(component.create());
    return object ? QString() : component.errorString();
}
