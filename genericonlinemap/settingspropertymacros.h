#pragma once

#include <QObject>

// Property declarations shared by the settings classes. Each macro declares a Qt property,
// its getter (named after the property), its member m_<name> (value-initialised), the
// change signal <name>Changed carrying the new value and, for changeable properties, a
// slot that stores a different value, emits the signal and returns true, and otherwise
// returns false. Comparison is the type's operator== (exact for numbers, so a NaN always
// counts as a change; fuzzy for QPointF). Setters never clamp and never save.
// Every macro leaves the class in a private section.

// The member, getter, setter slot and change signal of a changeable property.
#define VD_CHANGEABLE_PROPERTY_BODY(type, name, setter) \
protected: \
    type m_##name{}; \
\
public: \
    type name() const \
    { \
        return m_##name; \
    } \
public Q_SLOTS: \
    bool setter(const type &value) \
    { \
        if (m_##name == value) \
            return false; \
        m_##name = value; \
        emit name##Changed(m_##name); \
        return true; \
    } \
Q_SIGNALS: \
    void name##Changed(const type &name); \
\
private:

// Writable from QML: the write accessor is set_<name>.
#define VD_WRITABLE_PROPERTY(type, name) \
    Q_PROPERTY(type name READ name WRITE set_##name NOTIFY name##Changed) \
    VD_CHANGEABLE_PROPERTY_BODY(type, name, set_##name)

// Read only for QML; other code changes it through update_<name>.
#define VD_READONLY_PROPERTY(type, name) \
    Q_PROPERTY(type name READ name NOTIFY name##Changed) \
    VD_CHANGEABLE_PROPERTY_BODY(type, name, update_##name)

// Fixed once the object is loaded: no setter, no change signal.
#define VD_CONSTANT_PROPERTY(type, name) \
    Q_PROPERTY(type name READ name CONSTANT) \
protected: \
    type m_##name{}; \
\
public: \
    type name() const \
    { \
        return m_##name; \
    } \
\
private:
