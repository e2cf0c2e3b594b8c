#pragma once

#include <QSet>
#include <QString>

/// One category of a Mapsforge POI database. Categories form a tree (the root has no
/// parent); they are owned by the category manager that loaded them, never by each other.
///
/// Sets of categories hash a category by its id and title (hashCode) and compare entries by
/// identity, so the id and title of a category must not change while it sits in a set.
class MFPoiCategory
{
public:
    virtual ~MFPoiCategory();

    /// Every descendant (children, their children, ...), never the category itself.
    virtual QSet<MFPoiCategory *> deepChildren() const = 0;
    virtual QSet<MFPoiCategory *> getChildren() const = 0;
    virtual int getId() const = 0;
    /// Null for the root.
    virtual MFPoiCategory *getParent() const = 0;
    virtual QString getTitle() const = 0;
    virtual void setParent(MFPoiCategory *parent) = 0;

    /// 31 * id + the hash of the title, in unsigned 32-bit arithmetic.
    uint hashCode() const;
    /// Locale-aware order of the titles, for sorting sibling lists.
    static bool titleLessThan(const MFPoiCategory *a, const MFPoiCategory *b);
};

/// The category's hashCode (0 for null), so that sets of category pointers follow it.
uint qHash(MFPoiCategory *category, uint seed = 0);
