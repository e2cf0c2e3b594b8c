#pragma once

#include <QObject>
#include <QString>

class ListSelectionObject;
class ProgressObject;
class QuestionObject;

/// The base of the elevation data providers, which look up ground altitudes: the factory, the
/// silent mode and the dialog requests that the manager bases rely on. The providers
/// themselves join this library when the elevation subsystem brings them.
class AbstractElevationDataProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool silentMode READ silentMode NOTIFY silentModeChanged)

public:
    ~AbstractElevationDataProvider() override;

    /// A new default provider over HGT tiles with that parent; null while the build has no
    /// provider.
    static AbstractElevationDataProvider *create(QObject *parent);

    /// Whether the provider keeps its questions and messages to itself.
    bool silentMode() const { return m_silentMode; }

public slots:
    /// Stores a differing value, emits silentModeChanged and returns true; false otherwise.
    bool set_silentMode(bool silentMode);

signals:
    void silentModeChanged(bool silentMode);
    void showMessageDialog(QString title, QString message);
    void showQuestionDialog(QuestionObject *info);
    void showProgressDialog(ProgressObject *info);
    void showListSelectionDialog(ListSelectionObject *info);

protected:
    explicit AbstractElevationDataProvider(QObject *parent = nullptr);

private:
    bool m_silentMode = false;
};
