#pragma once

#include <QObject>
#include <QString>

/// One field of a generic form: the base of every field kind. `fieldType` tells the QML form
/// view which editor to show; the kinds add their own properties.
///
/// Setter convention of every field: a slot set_<property> (writable from QML) or
/// update_<property> (changed by the builder only) stores a value that differs from the stored
/// one (doubles compare with !=, so NaN always counts as a change), emits <property>Changed with
/// the new value and returns true; an equal value changes nothing and returns false.
///
/// `insertionOrder` is taken from one process-wide counter at construction, the sort key of a
/// form. Fields are created and used on the GUI thread only, so the counter has no lock.
/// Builders create fields without a parent; the field list they are appended to owns them.
class GenericField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FieldType fieldType READ fieldType NOTIFY fieldTypeChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(int insertionOrder READ insertionOrder CONSTANT)
    Q_PROPERTY(bool readonly READ readonly NOTIFY readonlyChanged)
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)

public:
    enum FieldType {
        FT_Generic = 0,
        FT_InfoText = 1,
        FT_Checkbox = 2,
        FT_TextInput = 3,
        FT_TextArea = 4,
        FT_GeoCoordinate = 5,
        FT_IntInput = 6,
        FT_DoubleInput = 7,
        FT_ComboBox = 8,
        FT_ComboBoxButton = 9,
        FT_Button = 10,
        FT_Icon = 11,
        FT_ColorSelection = 12,
        FT_DateTime = 13,
        FT_HeaderFooterText = 14,
        FT_Relief = 15,
        FT_Transparency = 16,
        FT_LineWidth = 17,
        FT_Slider = 18
    };
    Q_ENUM(FieldType)

    GenericField(const QString &label, FieldType fieldType, QObject *parent = nullptr);
    ~GenericField() override;

    FieldType fieldType() const { return m_fieldType; }
    QString label() const { return m_label; }
    bool enabled() const { return m_enabled; }
    bool visible() const { return m_visible; }
    int insertionOrder() const { return m_insertionOrder; }
    bool readonly() const { return m_readonly; }
    QString section() const { return m_section; }

    /// Search hook of the sorted field list, asked for fields whose label lacks the pattern.
    /// No field kind matches beyond its label and section: returns false.
    virtual bool matchesSearchPattern(const QString &searchPattern) const;

public slots:
    bool update_fieldType(GenericField::FieldType fieldType);
    bool update_label(const QString &label);
    bool update_enabled(bool enabled);
    bool update_visible(bool visible);
    bool update_readonly(bool readonly);
    bool update_section(const QString &section);

signals:
    void fieldTypeChanged(GenericField::FieldType fieldType);
    void labelChanged(const QString &label);
    void enabledChanged(bool enabled);
    void visibleChanged(bool visible);
    void readonlyChanged(bool readonly);
    void sectionChanged(const QString &section);

protected:
    /// Sets the kind without a change signal; for kinds built on another kind's constructor.
    void setFieldTypeSilently(FieldType fieldType) { m_fieldType = fieldType; }

private:
    FieldType m_fieldType;
    QString m_label;
    bool m_enabled = true;
    bool m_visible = true;
    const int m_insertionOrder;
    bool m_readonly = false;
    QString m_section;
};
