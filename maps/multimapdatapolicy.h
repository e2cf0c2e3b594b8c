#pragma once

#include <QObject>

/// How the map files of a Mapsforge multi-map are read together, as its map record keeps it:
/// the answer of the first file that has a tile, all answers one after another, or all answers
/// without the records they share. The record stores the number (MAPS.map_mf_multi_policy) and
/// hands it to the tile plugin as a number; the map reader's multi-map store numbers its data
/// policies the same way.
class MultiMapDataPolicy
{
    Q_GADGET

public:
    enum DataPolicy : int {
        FIRST_SUPPORTING = 0,
        MERGE_ALL = 1,
        MERGE_DEDUPLICATED = 2,
    };
    Q_ENUM(DataPolicy)

    /// The policy a number stands for, or MERGE_DEDUPLICATED for a number that is none.
    static DataPolicy fromInt(int value);
    /// Registers DataPolicy as the meta type "MultiMapDataPolicy::DataPolicy", so that
    /// properties of that type are read as it (not as a plain int); QML sees its number.
    /// Any thread may call it, any number of times.
    static void registerMetaType();
};
