#include "ui/colormanager.h"

#include <QColor>
#include <QList>
#include <QVariant>

#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

ColorManager::ColorManager(QObject *parent)
    : QObject(parent)
    , m_colors(new KeyValueItemList(this))
{
    QList<QColor> palette{Qt::blue,     Qt::red,      Qt::green,       Qt::darkGray,   Qt::darkRed, Qt::darkGreen,
                          Qt::darkBlue, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow, Qt::black,   Qt::white};
    const char *const named[] = {"#FF69B4", "#AEFF14", "#FFA54C", "#A4C400", "#60A917", "#008A00", "#00ABA9", "#1BA1E2",
                                 "#3E65FF", "#6A00FF", "#AA00FF", "#F472D0", "#D80073", "#A20025", "#E51400", "#FA6800",
                                 "#F0A30A", "#E3C800", "#825A2C", "#6D8764", "#647687", "#76608A", "#87794E"};
    for (const char *name : named) {
        QColor colour;
        colour.setNamedColor(QLatin1String(name));
        palette.append(colour);
    }
    for (const QColor &colour : qAsConst(palette))
        m_colors->append(new KeyValueItem(QString(), QVariant::fromValue(colour)));
}

ColorManager::~ColorManager() = default;

bool ColorManager::update_colors(KeyValueItemList *colors)
{
    if (m_colors == colors)
        return false;
    m_colors = colors;
    emit colorsChanged(m_colors);
    return true;
}

#include "moc_colormanager.cpp"
