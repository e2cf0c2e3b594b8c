#pragma once

/// The SQL texts of Mapsforge POI databases and the names of their metadata entries.
///
/// Tables: poi_index (an R*Tree; each POI a degenerate box at its position), poi_data (the
/// tag text of each POI), poi_category_map (POI and category pairs, from version 2 on),
/// poi_categories (the category tree; the root has the highest id) and metadata. Files
/// before version 2 have no poi_category_map; poi_data has a third column, category.
namespace MFPoiDbConstants {

inline constexpr char CREATE_CATEGORIES_STATEMENT[] =
    "CREATE TABLE poi_categories (id INTEGER, name TEXT, parent INTEGER, PRIMARY KEY (id));";
inline constexpr char CREATE_CATEGORY_MAP_STATEMENT[] =
    "CREATE TABLE poi_category_map (id INTEGER, category INTEGER, PRIMARY KEY (id, category));";
inline constexpr char CREATE_DATA_STATEMENT[] = "CREATE TABLE poi_data (id INTEGER, data TEXT, PRIMARY KEY (id));";
inline constexpr char CREATE_INDEX_STATEMENT[] =
    "CREATE VIRTUAL TABLE poi_index USING rtree(id, minLat, maxLat, minLon, maxLon);";
inline constexpr char CREATE_METADATA_STATEMENT[] = "CREATE TABLE metadata (name TEXT, value TEXT);";

inline constexpr char DELETE_CATEGORY_MAP_STATEMENT[] = "DELETE FROM poi_category_map WHERE id = ?;";
inline constexpr char DELETE_DATA_STATEMENT[] = "DELETE FROM poi_data WHERE id = ?;";
inline constexpr char DELETE_INDEX_STATEMENT[] = "DELETE FROM poi_index WHERE id = ?;";

inline constexpr char DROP_CATEGORIES_STATEMENT[] = "DROP TABLE IF EXISTS poi_categories;";
inline constexpr char DROP_CATEGORY_MAP_STATEMENT[] = "DROP TABLE IF EXISTS poi_category_map;";
inline constexpr char DROP_DATA_STATEMENT[] = "DROP TABLE IF EXISTS poi_data;";
inline constexpr char DROP_INDEX_STATEMENT[] = "DROP TABLE IF EXISTS poi_index;";
inline constexpr char DROP_METADATA_STATEMENT[] = "DROP TABLE IF EXISTS metadata;";

inline constexpr char FIND_CATEGORIES_BY_ID_STATEMENT[] =
    "SELECT poi_category_map.id, poi_category_map.category FROM poi_category_map WHERE poi_category_map.id = ?;";
inline constexpr char FIND_CATEGORIES_BY_ID_STATEMENT_V1[] =
    "SELECT poi_data.id, poi_data.category FROM poi_data WHERE poi_data.id = ?;";
/// The longest tag text of one POI that is read (characters); longer ones are left unread.
inline constexpr int MAX_DATA_LENGTH = 65536;
/// Id, the tag text (NULL when longer than MAX_DATA_LENGTH, so that SQLite never loads it) and
/// its length.
inline constexpr char FIND_DATA_BY_ID_STATEMENT[] =
    "SELECT poi_data.id, CASE WHEN length(poi_data.data) <= 65536 THEN poi_data.data END, length(poi_data.data) "
    "FROM poi_data WHERE poi_data.id = ?;";
inline constexpr char FIND_LOCATION_BY_ID_STATEMENT[] =
    "SELECT poi_index.id, poi_index.minLat, poi_index.minLon FROM poi_index WHERE poi_index.id = ?;";

/// The first part of a search. DISTINCT: a POI filed under several accepted categories joins
/// once per category, and the limit counts POIs, not joined rows.
inline constexpr char FIND_IN_BOX_CLAUSE_SELECT[] =
    "SELECT DISTINCT poi_index.id, poi_index.minLat, poi_index.minLon FROM poi_index ";
inline constexpr char JOIN_CATEGORY_CLAUSE[] = "JOIN poi_category_map ON poi_index.id = poi_category_map.id ";
inline constexpr char JOIN_DATA_CLAUSE[] = "JOIN poi_data ON poi_index.id = poi_data.id ";
/// Binds maximum latitude, maximum longitude, minimum latitude, minimum longitude (1 to 4).
inline constexpr char FIND_IN_BOX_CLAUSE_WHERE[] = "WHERE poi_index.minLat <= ? AND poi_index.minLon <= ? "
                                                   "AND poi_index.minLat >= ? AND poi_index.minLon >= ?";
/// Tag texts over MAX_DATA_LENGTH are not searched.
inline constexpr char FIND_BY_DATA_CLAUSE[] = " AND length(poi_data.data) <= 65536 AND poi_data.data LIKE ?";
inline constexpr char FIND_IN_BOX_CLAUSE_CATEGORY[] = "poi_category_map.category IN (";
inline constexpr char FIND_IN_BOX_CLAUSE_CATEGORY_V1[] = "poi_data.category IN (";

inline constexpr char INSERT_CATEGORY_MAP_STATEMENT[] = "INSERT INTO poi_category_map VALUES (?, ?);";
inline constexpr char INSERT_DATA_STATEMENT[] = "INSERT INTO poi_data VALUES (?, ?);";
inline constexpr char INSERT_INDEX_STATEMENT[] = "INSERT INTO poi_index VALUES (?, ?, ?, ?, ?);";

inline constexpr char FIND_CATEGORIES_STATEMENT[] = "SELECT * FROM poi_categories ORDER BY id ASC;";
inline constexpr char FIND_METADATA_STATEMENT[] = "SELECT name, value FROM metadata;";

inline constexpr char VALID_DB_STATEMENT[] = "SELECT count(name) FROM sqlite_master WHERE name IN "
                                             "('metadata', 'poi_categories', 'poi_data', 'poi_index', "
                                             "'poi_category_map');";
inline constexpr char VALID_DB_STATEMENT_V1[] = "SELECT count(name) FROM sqlite_master WHERE name IN "
                                                "('metadata', 'poi_categories', 'poi_data', 'poi_index');";

inline constexpr char METADATA_BOUNDS[] = "bounds";
inline constexpr char METADATA_COMMENT[] = "comment";
inline constexpr char METADATA_DATE[] = "date";
inline constexpr char METADATA_LANGUAGE[] = "language";
inline constexpr char METADATA_VERSION[] = "version";
inline constexpr char METADATA_WAYS[] = "ways";
inline constexpr char METADATA_WRITER[] = "writer";

/// The first version whose POIs may have several categories (the poi_category_map table).
inline constexpr int MULTI_CATEGORY_VERSION = 2;

} // namespace MFPoiDbConstants
