-- One stored tile of map 1, style 0 (zoom 5, x 4, y 6) whose data is the HTML page a
-- captive portal answered instead of the image. Run after schema.sql.
INSERT INTO TILES (map_id, style_id, tile_x, tile_y, tile_z, tile_data)
VALUES (1, 0, 4, 6, 5, CAST('<html><body>Please log in</body></html>' AS BLOB));
