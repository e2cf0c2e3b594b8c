-- A Mapsforge POI database of version 1: four tables, the category of each POI in poi_data.
CREATE TABLE poi_categories (id INTEGER, name TEXT, parent INTEGER, PRIMARY KEY (id));
CREATE TABLE poi_data (id INTEGER, data TEXT, category INTEGER, PRIMARY KEY (id));
CREATE VIRTUAL TABLE poi_index USING rtree(id, minLat, maxLat, minLon, maxLon);
CREATE TABLE metadata (name TEXT, value TEXT);

INSERT INTO metadata VALUES ('version', '1');
INSERT INTO metadata VALUES ('ways', 'yes');
INSERT INTO metadata VALUES ('bounds', '');

-- Root: Food (Restaurant), Shop
INSERT INTO poi_categories VALUES (1, 'Restaurant', 2);
INSERT INTO poi_categories VALUES (2, 'Food', 4);
INSERT INTO poi_categories VALUES (3, 'Shop', 4);
INSERT INTO poi_categories VALUES (4, 'Root', NULL);

INSERT INTO poi_index VALUES (1, 47.5, 47.5, 11.25, 11.25);
INSERT INTO poi_data VALUES (1, 'name=Gasthaus Linde', 1);
INSERT INTO poi_index VALUES (2, 47.25, 47.25, 11.5, 11.5);
INSERT INTO poi_data VALUES (2, 'name=Kiosk' || char(13) || 'shop=kiosk', 3);
INSERT INTO poi_index VALUES (3, 47.75, 47.75, 11.75, 11.75);
INSERT INTO poi_data VALUES (3, 'name=Imbiss', 2);
