#pragma once

#include "mapsforge/poi/mfpoicategory.h"

/// The category of a POI database as a node that knows its parent and its children.
/// Neither link is owned. A new category with a parent, and setParent, add the category to
/// the parent's child set; a previous parent keeps it.
class MFDoubleLinkedPoiCategory : public MFPoiCategory
{
public:
    /// Id -1.
    MFDoubleLinkedPoiCategory(const QString &title, MFPoiCategory *parent);
    MFDoubleLinkedPoiCategory(const QString &title, MFPoiCategory *parent, int id);

    QSet<MFPoiCategory *> deepChildren() const override;
    QSet<MFPoiCategory *> getChildren() const override;
    int getId() const override;
    MFPoiCategory *getParent() const override;
    QString getTitle() const override;
    void setParent(MFPoiCategory *parent) override;

    /// Adds a child without setting its parent.
    void addChild(MFPoiCategory *category);
    /// "DoubleLinked POICategory: ('title',id) @ hashCode".
    QString toString() const;

    /// Numbers the tree below root in post-order, starting at firstId, so that the root gets
    /// the highest id of its tree (the loader takes the highest id as the root). Returns the
    /// next free id.
    static int calculateCategoryIds(MFDoubleLinkedPoiCategory *root, int firstId);
    /// A Graphviz "dot" text of the tree below root, lines ended by CR LF.
    static QString getGraphVizString(const MFPoiCategory *root);

private:
    QString m_title;
    MFPoiCategory *m_parent = nullptr;
    QSet<MFPoiCategory *> m_children;
    int m_id = -1;
};
