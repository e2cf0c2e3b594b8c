#pragma once

#include <QObject>
#include <QSet>
#include <QString>

/// The user's choice in the style menu of one render theme: the selected base layer and
/// the enabled overlays, kept as the settings string that a style stores in its flags.
///
/// Settings string: empty, or the selected layer id, optionally followed by "," and the
/// enabled overlay ids joined by ",". Ids are taken as they are (an id holding "," cannot
/// be stored). Each style owns one object as its child; it has no lock and is read by the
/// thread that draws with the style.
class MapsforgeStyleSettings : public QObject
{
    Q_OBJECT

public:
    explicit MapsforgeStyleSettings(QObject *parent = nullptr);
    ~MapsforgeStyleSettings() override;

    /// Reads a settings string: the text is split at every "," keeping empty parts; the
    /// first part is the selected layer id, every further part an enabled overlay id. A
    /// null text leaves the selected layer absent.
    void setSettingsString(const QString &settings);
    /// The settings string; empty while no layer is selected.
    QString getSettingsString() const;

    /// The selected base layer id; a null text while none was set.
    QString selectedLayerId() const { return m_selectedLayerId; }
    QSet<QString> enabledOverlayIds() const { return m_enabledOverlayIds; }

private:
    QString m_selectedLayerId;
    QSet<QString> m_enabledOverlayIds;
};
