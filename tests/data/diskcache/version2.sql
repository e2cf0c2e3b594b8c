-- A cache file written with db_version 2 and no tiles. Run after schema.sql.
UPDATE DB_SETTINGS SET app_value='2' WHERE app_key='db_version';
