-- The tables and indexes of a disk tile cache file, as the cache creates them (db_version 1).
CREATE TABLE DB_SETTINGS (id INTEGER PRIMARY KEY, app_key TEXT, app_value TEXT);
INSERT INTO DB_SETTINGS (app_key,app_value) VALUES('db_version',1);
CREATE TABLE TILES (tile_id INTEGER PRIMARY KEY AUTOINCREMENT, map_id INTEGER, style_id INTEGER, tile_x INTEGER, tile_y INTEGER, tile_z INTEGER, tile_format TEXT, tile_data BLOB);
CREATE UNIQUE INDEX index_tileslookup ON TILES(map_id,style_id,tile_x,tile_y,tile_z);
CREATE INDEX index_alltileslookup ON TILES(map_id,style_id);
