-- 120 tiles of two maps (row ids 1 and 2) and three styles (0, 7 and 9): 20 tiles per map
-- and style, at zoom 10, x 0 to 19, y 3. Every tile is a 4 x 4 PNG of one colour.
-- Run after schema.sql.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 119)
INSERT INTO TILES (map_id, style_id, tile_x, tile_y, tile_z, tile_data)
SELECT 1 + i / 60, CASE (i / 20) % 3 WHEN 0 THEN 0 WHEN 1 THEN 7 ELSE 9 END, i % 20, 3, 10,
       X'89504E470D0A1A0A0000000D4948445200000004000000040802000000269309290000001049444154789C63506870802306E238006A430E01E8DDA05A0000000049454E44AE426082'
FROM n;
