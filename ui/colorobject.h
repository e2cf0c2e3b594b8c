#pragma once

#include <QColor>
#include <QObject>
#include <QString>

/// The request object of the colour dialog. The requester creates it as its child, presets
/// `color` and `title`, connects colorChanged() to whatever receives the colour and finish() to
/// deleting the object later, and hands it to the view. The dialog writes every colour the user
/// picks into `color` and emits finish() when it closes.
class ColorObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)

public:
    explicit ColorObject(QObject *parent = nullptr);
    ~ColorObject() override;

    QString title() const { return m_title; }
    QColor color() const { return m_color; }

public slots:
    bool update_title(const QString &title);
    bool set_color(const QColor &color);

signals:
    void titleChanged(const QString &title);
    void colorChanged(const QColor &color);
    void finish();

private:
    QString m_title;
    QColor m_color;
};
