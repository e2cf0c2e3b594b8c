#pragma once

#include <QString>

#include "ui/genericfield.h"

/// The label with the `footer` text below it; the view emits clicked() when the block is pressed.
class HeaderFooterTextField : public GenericField
{
    Q_OBJECT
    Q_PROPERTY(QString footer READ footer NOTIFY footerChanged)

public:
    HeaderFooterTextField(const QString &label, const QString &footer, QObject *parent = nullptr);
    ~HeaderFooterTextField() override;

    QString footer() const { return m_footer; }

public slots:
    bool update_footer(const QString &footer);

signals:
    void footerChanged(const QString &footer);
    void clicked();

private:
    QString m_footer;
};
