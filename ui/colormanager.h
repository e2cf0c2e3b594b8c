#pragma once

#include <QObject>

class KeyValueItemList;

/// The fixed colour palette of tracks, categories and other map objects: 35 rows without label
/// whose values are QColor, in a fixed order (Qt's blue, red, green, dark grey, the dark
/// colours, black and white, then 23 further colours). Built once per manager; the colour dialog
/// creates its own manager.
class ColorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(KeyValueItemList *colors READ colors NOTIFY colorsChanged)

public:
    explicit ColorManager(QObject *parent = nullptr);
    ~ColorManager() override;

    KeyValueItemList *colors() const { return m_colors; }

public slots:
    bool update_colors(KeyValueItemList *colors);

signals:
    void colorsChanged(KeyValueItemList *colors);

private:
    KeyValueItemList *m_colors;
};
