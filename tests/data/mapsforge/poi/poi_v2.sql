-- A Mapsforge POI database of version 2: five tables, a three-level category tree and POIs.
-- Coordinates are values that 32-bit floats hold exactly (the R*Tree stores 32-bit floats).
--
-- The box 47.0,11.0 - 48.0,12.0 holds the hand-made POIs 1-8 and 10 (3 and 5 on its edges);
-- 11 lies outside; 9 has tags but no position. POIs 1001-1300 fill the box
-- 46.0,10.0 - 46.3,10.3.
CREATE TABLE poi_categories (id INTEGER, name TEXT, parent INTEGER, PRIMARY KEY (id));
CREATE TABLE poi_data (id INTEGER, data TEXT, PRIMARY KEY (id));
CREATE TABLE poi_category_map (id INTEGER, category INTEGER, PRIMARY KEY (id, category));
CREATE VIRTUAL TABLE poi_index USING rtree(id, minLat, maxLat, minLon, maxLon);
CREATE TABLE metadata (name TEXT, value TEXT);

INSERT INTO metadata VALUES ('bounds', '46.0,10.0,48.5,12.5');
INSERT INTO metadata VALUES ('comment', 'Test data – Grüße');
INSERT INTO metadata VALUES ('date', '1700000000000');
INSERT INTO metadata VALUES ('language', 'de');
INSERT INTO metadata VALUES ('version', '2');
INSERT INTO metadata VALUES ('ways', 'TRUE');
INSERT INTO metadata VALUES ('writer', 'poi-writer-test');
INSERT INTO metadata VALUES ('extra', 'ignored');

-- Root (the highest id; its parent column names Food and is ignored)
--   Food: Restaurant, Cafe
--   Shop: Bakery, Supermarket
--   Tourism: Viewpoint, Museum
INSERT INTO poi_categories VALUES (1, 'Food', 10);
INSERT INTO poi_categories VALUES (2, 'Restaurant', 1);
INSERT INTO poi_categories VALUES (3, 'Cafe', 1);
INSERT INTO poi_categories VALUES (4, 'Shop', 10);
INSERT INTO poi_categories VALUES (5, 'Bakery', 4);
INSERT INTO poi_categories VALUES (6, 'Supermarket', 4);
INSERT INTO poi_categories VALUES (7, 'Tourism', 10);
INSERT INTO poi_categories VALUES (8, 'Viewpoint', 7);
INSERT INTO poi_categories VALUES (9, 'Museum', 7);
INSERT INTO poi_categories VALUES (10, 'Root', 1);

INSERT INTO poi_index VALUES (1, 47.5, 47.5, 11.25, 11.25);
INSERT INTO poi_data VALUES (1, 'name=Cafe Central' || char(13) || 'name:de=Zentralcafé' || char(13) || 'amenity=cafe' || char(13) || 'website=https://example.org/?id=5');
INSERT INTO poi_category_map VALUES (1, 3);

INSERT INTO poi_index VALUES (2, 47.25, 47.25, 11.5, 11.5);
INSERT INTO poi_data VALUES (2, 'name=Old Bakery' || char(13) || 'shop=bakery');
INSERT INTO poi_category_map VALUES (2, 5);

-- Filed under two categories of different branches.
INSERT INTO poi_index VALUES (3, 47.75, 47.75, 11.0, 11.0);
INSERT INTO poi_data VALUES (3, 'name=Gasthof Post' || char(13) || 'cuisine=regional');
INSERT INTO poi_category_map VALUES (3, 2);
INSERT INTO poi_category_map VALUES (3, 5);

INSERT INTO poi_index VALUES (4, 47.5, 47.5, 11.75, 11.75);
INSERT INTO poi_data VALUES (4, 'old_name=Bergblick' || char(13) || 'tourism=viewpoint');
INSERT INTO poi_category_map VALUES (4, 8);

INSERT INTO poi_index VALUES (5, 47.0, 47.0, 11.25, 11.25);
INSERT INTO poi_data VALUES (5, 'name=Alpine Museum' || char(13) || 'int_name=Alpine Museum' || char(13) || 'name:de=Alpenmuseum');
INSERT INTO poi_category_map VALUES (5, 9);

INSERT INTO poi_index VALUES (6, 47.625, 47.625, 11.375, 11.375);
INSERT INTO poi_data VALUES (6, 'name:de=Aussicht' || char(13) || 'tourism=viewpoint');
INSERT INTO poi_category_map VALUES (6, 8);

-- No category.
INSERT INTO poi_index VALUES (7, 47.125, 47.125, 11.125, 11.125);
INSERT INTO poi_data VALUES (7, 'name=Lonely Bench' || char(13) || 'amenity=bench');

-- No tag text.
INSERT INTO poi_index VALUES (8, 47.375, 47.375, 11.625, 11.625);
INSERT INTO poi_data VALUES (8, NULL);
INSERT INTO poi_category_map VALUES (8, 6);

-- Tags without a position.
INSERT INTO poi_data VALUES (9, 'name=Nowhere');
INSERT INTO poi_category_map VALUES (9, 2);

-- One category id the tree does not have.
INSERT INTO poi_index VALUES (10, 47.875, 47.875, 11.875, 11.875);
INSERT INTO poi_data VALUES (10, 'name=Corner Shop' || char(13) || 'shop=convenience');
INSERT INTO poi_category_map VALUES (10, 6);
INSERT INTO poi_category_map VALUES (10, 99);

INSERT INTO poi_index VALUES (11, 48.5, 48.5, 12.5, 12.5);
INSERT INTO poi_data VALUES (11, 'name=Far Away');
INSERT INTO poi_category_map VALUES (11, 2);

-- 300 POIs on a grid of 20 x 15 in steps of 1/64 degree: a third with "name" and "name:de",
-- a third with "name" only, a third without a name; each under one leaf category, every
-- tenth under a second one.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO poi_index SELECT 1001 + i, 46.0 + (i / 15) / 64.0, 46.0 + (i / 15) / 64.0,
                             10.0 + (i % 15) / 64.0, 10.0 + (i % 15) / 64.0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO poi_data SELECT 1001 + i,
    CASE i % 3
        WHEN 0 THEN 'name=Place ' || (1001 + i) || char(13) || 'name:de=Ort ' || (1001 + i)
        WHEN 1 THEN 'name=Place ' || (1001 + i)
        ELSE 'amenity=bench'
    END FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO poi_category_map SELECT 1001 + i,
    CASE i % 6 WHEN 0 THEN 2 WHEN 1 THEN 3 WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 8 ELSE 9 END FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 10 FROM n WHERE i < 290)
INSERT INTO poi_category_map SELECT 1001 + i, 9 FROM n WHERE i % 6 <> 5;
