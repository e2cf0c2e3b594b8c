#pragma once

#include <QHash>
#include <QSharedPointer>

#include "mapsforge/poi/mfpoicategorymanager.h"

/// A category manager over a map from id to category. The map owns every category: they
/// live exactly as long as the manager.
class MFAbstractPoiCategoryManager : public MFPoiCategoryManager
{
public:
    MFPoiCategory *getPoiCategoryById(int id) const override;
    /// Walks the map in its own order; logs a debug line when no title matches.
    MFPoiCategory *getPoiCategoryByTitle(const QString &title) const override;
    MFPoiCategory *getRootCategory() const override;

protected:
    MFPoiCategory *m_root = nullptr;
    QHash<int, QSharedPointer<MFPoiCategory>> m_categories;
};
