-- An SQLite file that is no POI database.
CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);
INSERT INTO notes VALUES (1, 'not a POI file');
