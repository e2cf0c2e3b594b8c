#pragma once

#include <QColor>
#include <QString>

#include "ui/genericfield.h"

class ColorObject;

/// A button showing `color`; requestColorPicker() asks the view for the colour dialog, and every
/// colour picked there reaches `color` at once.
class ColorField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY colorChanged)

public:
    ColorField(const QString &label, const QColor &color, QObject *parent = nullptr);
    ~ColorField() override;

    QColor color() const { return m_color; }

public slots:
    bool set_color(const QColor &color);
    /// Creates a colour request (child of this field, deleted later once the dialog finished),
    /// preset with the colour and the label as title, and emits showColorPicker() with it.
    void requestColorPicker();

signals:
    void colorChanged(const QColor &color);
    void showColorPicker(ColorObject *info);

private:
    QColor m_color;
};
