#pragma once

#include <QList>

#include "mapsforge/poi/mfpoicategoryfilter.h"

/// A category filter over a list of accepted categories (not owned: they belong to the
/// category manager, which must outlive the filter). An empty list accepts nothing.
class MFWhitelistPoiCategoryFilter : public MFPoiCategoryFilter
{
public:
    /// Appends the category; a null category (an id the file does not know) is ignored.
    void addCategory(MFPoiCategory *category) override;
    QSet<MFPoiCategory *> getAcceptedCategories() const override;
    QSet<MFPoiCategory *> getAcceptedSuperCategories() const override;
    bool isAcceptedCategory(MFPoiCategory *category) const override;

private:
    QList<MFPoiCategory *> m_whitelist;
};
