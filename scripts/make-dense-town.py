#!/usr/bin/env python3
"""Writes the dense town: a synthetic old town of about 3 km across as OSM XML, for the map
writer (scripts/make-map.sh) to turn into dense-town.map, the map that the reader, renderer and
theme benchmarks and tests use.

The town is made from a fixed seed, so every run writes the same file: a street grid (blocks of
60 to 80 m in the centre, larger outside) with a few hundred named streets of every class (one-way
streets, major roads with "ref", bridges over the river), blocks filled with buildings that carry
house numbers, a thousand named POIs of common kinds (some named in two languages), parks,
forest along the northern edge, a river with its bank area, a lake, and a railway with its
station. The zoom-16 tile at the centre holds a few hundred buildings and dozens of streets and
named POIs.

Usage:
  make-dense-town.py OUT.osm            writes the town
  make-dense-town.py --writer-options   prints the map writer's options, one a line
"""

import math
import os
import random
import sys

SEED = 20240611
TILE_SIZE = 256
# The town lies around the centre of this zoom-16 tile.
CENTRE_TILE = (35141, 22825, 16)
HALF_SIZE = 1500.0  # metres from the centre to each edge
METRES_PER_DEGREE_LATITUDE = 111_132.954
TIMESTAMP = "2024-06-01T00:00:00Z"


# --- Geometry --------------------------------------------------------------------------------

def tile_x_to_longitude(tile_x: float, zoom: int) -> float:
    return 360.0 * (tile_x / (1 << zoom)) - 180.0


def tile_y_to_latitude(tile_y: float, zoom: int) -> float:
    y = 0.5 - tile_y / (1 << zoom)
    return 90.0 - 360.0 * math.atan(math.exp(-y * 2.0 * math.pi)) / math.pi


CENTRE_LATITUDE = tile_y_to_latitude(CENTRE_TILE[1] + 0.5, CENTRE_TILE[2])
CENTRE_LONGITUDE = tile_x_to_longitude(CENTRE_TILE[0] + 0.5, CENTRE_TILE[2])
METRES_PER_DEGREE_LONGITUDE = METRES_PER_DEGREE_LATITUDE * math.cos(math.radians(CENTRE_LATITUDE))


def to_lat_lon(x: float, y: float):
    """Metres east and north of the centre to degrees."""
    return (CENTRE_LATITUDE + y / METRES_PER_DEGREE_LATITUDE, CENTRE_LONGITUDE + x / METRES_PER_DEGREE_LONGITUDE)


def bbox():
    south, west = to_lat_lon(-HALF_SIZE, -HALF_SIZE)
    north, east = to_lat_lon(HALF_SIZE, HALF_SIZE)
    return south, west, north, east


def writer_options():
    south, west, north, east = bbox()
    return [
        "bbox=%.6f,%.6f,%.6f,%.6f" % (south, west, north, east),
        "map-start-position=%.6f,%.6f" % (CENTRE_LATITUDE, CENTRE_LONGITUDE),
        "map-start-zoom=16",
        "preferred-languages=de,en",
        "comment=Vordanthis dense town",
        "tag-conf-file=dense-town-mapping.xml",
    ]


# --- Names -----------------------------------------------------------------------------------

STREET_STEMS = [
    "Adler", "Ahorn", "Amsel", "Anger", "Apfel", "Bach", "Bäcker", "Berg", "Birken", "Blumen", "Brunnen",
    "Buchen", "Burg", "Dom", "Dorf", "Eichen", "Elster", "Erlen", "Falken", "Färber", "Feld", "Fichten",
    "Fischer", "Flieder", "Garten", "Gerber", "Glocken", "Gold", "Graben", "Hafer", "Hasel", "Heide",
    "Hirsch", "Hof", "Holunder", "Hopfen", "Kastanien", "Kirchen", "Kloster", "Korn", "Kräuter", "Krone",
    "Kupfer", "Lärchen", "Linden", "Löwen", "Markt", "Mauer", "Mühl", "Nelken", "Nuss", "Obst", "Pfarr",
    "Quellen", "Rosen", "Salz", "Sattler", "Schiller", "Schloss", "Schmied", "Schul", "Schwanen", "See",
    "Silber", "Sonnen", "Spital", "Stern", "Tannen", "Tor", "Tulpen", "Turm", "Ulmen", "Wald", "Weber",
    "Weiden", "Wein", "Wiesen", "Zinn",
]
STREET_KINDS = ["gasse", "straße", "weg", "platz", "steig", "zeile", "ring", "allee"]

POI_KINDS = [
    # (tag, weight, names, English name or None)
    ("amenity=cafe", 10, ["Café Central", "Café Sacher", "Kaffeehaus", "Café am Eck", "Café Rosa"], "Coffee House"),
    ("amenity=restaurant", 12, ["Gasthof Post", "Zum Hirschen", "Weißes Rössl", "Goldener Hirsch", "Stiegl"],
     "Inn"),
    ("amenity=pub", 5, ["Bierstube", "Zum Fass", "Schank"], None),
    ("amenity=bar", 4, ["Bar Luna", "Cocktailbar", "Weinbar"], None),
    ("amenity=fast_food", 5, ["Würstelstand", "Imbiss", "Kebab"], None),
    ("amenity=bank", 3, ["Sparkasse", "Volksbank", "Raiffeisen"], None),
    ("amenity=pharmacy", 3, ["Stadtapotheke", "Engel-Apotheke", "Löwen-Apotheke"], "Pharmacy"),
    ("amenity=post_office", 1, ["Postamt"], "Post Office"),
    ("amenity=school", 2, ["Volksschule", "Gymnasium", "Musikschule"], "School"),
    ("amenity=place_of_worship", 2, ["Stadtpfarrkirche", "Kapelle", "Franziskanerkirche"], "Church"),
    ("amenity=parking", 3, ["Parkhaus Mitte", "Parkplatz"], "Car Park"),
    ("amenity=toilets", 2, ["WC"], None),
    ("amenity=library", 1, ["Stadtbibliothek"], "Public Library"),
    ("amenity=theatre", 1, ["Stadttheater"], "Town Theatre"),
    ("amenity=cinema", 1, ["Kino"], "Cinema"),
    ("amenity=townhall", 1, ["Rathaus"], "Town Hall"),
    ("shop=bakery", 8, ["Bäckerei Huber", "Backstube", "Brotzeit", "Bäckerei Moser"], "Bakery"),
    ("shop=supermarket", 3, ["Spar", "Billa", "Markt"], None),
    ("shop=clothes", 6, ["Modehaus", "Trachten", "Boutique"], None),
    ("shop=butcher", 3, ["Fleischerei", "Metzgerei"], "Butcher"),
    ("shop=books", 2, ["Buchhandlung"], "Bookshop"),
    ("shop=hairdresser", 4, ["Friseur", "Haarstudio"], None),
    ("shop=kiosk", 3, ["Trafik", "Kiosk"], None),
    ("tourism=hotel", 5, ["Hotel Stern", "Hotel Krone", "Pension Alpenblick", "Gasthof Adler"], None),
    ("tourism=museum", 2, ["Stadtmuseum", "Spielzeugmuseum"], "Town Museum"),
    ("tourism=information", 1, ["Tourist-Info"], "Tourist Information"),
    ("historic=monument", 2, ["Pestsäule", "Kriegerdenkmal", "Brunnendenkmal"], "Monument"),
]


# --- The town --------------------------------------------------------------------------------

class Town:
    def __init__(self, seed: int):
        self.random = random.Random(seed)
        self.nodes = []  # (id, lat, lon, tags)
        self.ways = []   # (id, node ids, tags)
        self.next_node = 1
        self.next_way = 1
        self.used_names = set()

    def node(self, x: float, y: float, tags=None) -> int:
        lat, lon = to_lat_lon(x, y)
        node_id = self.next_node
        self.next_node += 1
        self.nodes.append((node_id, lat, lon, tags or []))
        return node_id

    def way(self, node_ids, tags):
        way_id = self.next_way
        self.next_way += 1
        self.ways.append((way_id, list(node_ids), tags))
        return way_id

    def ring(self, points, tags):
        ids = [self.node(x, y) for x, y in points]
        return self.way(ids + ids[:1], tags)

    def street_name(self) -> str:
        for _ in range(1000):
            name = self.random.choice(STREET_STEMS) + self.random.choice(STREET_KINDS)
            if name not in self.used_names:
                self.used_names.add(name)
                return name
        name = "Neue Gasse %d" % len(self.used_names)
        self.used_names.add(name)
        return name


def grid_lines(rng: random.Random):
    """Positions of the street lines across the town, closer together in the centre."""
    lines = [-HALF_SIZE]
    while lines[-1] < HALF_SIZE:
        position = lines[-1]
        spacing = rng.uniform(58.0, 82.0) if abs(position) < 650.0 else rng.uniform(95.0, 140.0)
        lines.append(min(position + spacing, HALF_SIZE))
    return lines


def river_y(x: float) -> float:
    return -430.0 + 110.0 * math.sin(x / 260.0)


RIVER_HALF_WIDTH = 22.0
LAKE_CENTRE = (1080.0, -1060.0)
LAKE_RADII = (260.0, 190.0)
RAILWAY_Y = -930.0
FOREST_Y = 1220.0


SEA_CORNER = (-HALF_SIZE, -HALF_SIZE)
SEA_REACH = 700.0  # the bay in the south-west corner reaches this far along both edges
MOTORWAY_Y = -1440.0
LAND_COVERS = [["landuse=farmland"], ["landuse=meadow"], ["landuse=grass"], ["natural=heath"],
               ["natural=scrub"], ["natural=wetland"], ["natural=bare_rock"], ["natural=scree"],
               ["natural=glacier"], ["landuse=cemetery", "name=Friedhof"], ["leisure=pitch"],
               ["natural=beach"], ["landuse=industrial"], ["landuse=commercial"]]


def in_sea(x: float, y: float, margin: float = 0.0) -> bool:
    return (x - SEA_CORNER[0]) + (y - SEA_CORNER[1]) <= SEA_REACH + margin


def land_cover(i: int, j: int, cx: float, cy: float):
    """The land cover of an outer block chosen by its grid position (no random draw), or None."""
    if abs(cx) < 700.0 and abs(cy) < 700.0:
        return None
    slot = (i * 7 + j * 13) % 11
    if slot != 0:
        return None
    return LAND_COVERS[(i * 3 + j) % len(LAND_COVERS)]


def in_lake(x: float, y: float, margin: float = 0.0) -> bool:
    dx = (x - LAKE_CENTRE[0]) / (LAKE_RADII[0] + margin)
    dy = (y - LAKE_CENTRE[1]) / (LAKE_RADII[1] + margin)
    return dx * dx + dy * dy <= 1.0


def street_class(line_index: int, centre_index: int, position: float, other: float, rng: random.Random):
    """Tags of a street section by where it lies."""
    offset = line_index - centre_index
    if offset == 0:
        return ["highway=primary"], True
    if abs(offset) == 8:
        return ["highway=secondary"], True
    if abs(offset) % 5 == 0:
        return ["highway=tertiary"], False
    if abs(position) > 1250.0 or abs(other) > 1250.0:
        return ["highway=" + rng.choice(["unclassified", "track"])], False
    if abs(position) < 350.0 and abs(other) < 350.0:
        kind = rng.choice(["pedestrian", "living_street", "residential", "residential"])
        return ["highway=" + kind], False
    return ["highway=residential"], False


def build(town: Town):
    rng = town.random
    xs = grid_lines(rng)
    ys = grid_lines(rng)
    centre_x = min(range(len(xs)), key=lambda i: abs(xs[i]))
    centre_y = min(range(len(ys)), key=lambda j: abs(ys[j]))

    # Shared intersection nodes, slightly off the straight lines as in an old town.
    crossing = {}
    for i, x in enumerate(xs):
        for j, y in enumerate(ys):
            jitter = 0.0 if (i in (0, len(xs) - 1) or j in (0, len(ys) - 1)) else 3.0
            point = (x + rng.uniform(-jitter, jitter), y + rng.uniform(-jitter, jitter))
            crossing[(i, j)] = point

    def blocked(x: float, y: float) -> bool:
        return in_lake(x, y, 15.0) or y > FOREST_Y + 40.0 or in_sea(x, y, 15.0)

    crossing_ids = {}

    def crossing_node(key):
        if key not in crossing_ids:
            crossing_ids[key] = town.node(*crossing[key])
        return crossing_ids[key]

    majors = {"primary": ["B 20", "B 158"], "secondary": ["L 105", "L 106", "L 107", "L 108"]}
    major_names = {}

    def add_streets(vertical: bool):
        count_along = len(ys) if vertical else len(xs)
        count_across = len(xs) if vertical else len(ys)
        centre = centre_x if vertical else centre_y
        for line in range(count_across):
            if line in (0, count_across - 1):
                continue
            start = 0
            while start < count_along - 1:
                near_centre = abs(xs[line] if vertical else ys[line]) < 650.0
                length = rng.randint(2, 4) if near_centre else rng.randint(3, 6)
                end = min(start + length, count_along - 1)
                keys = [(line, k) if vertical else (k, line) for k in range(start, end + 1)]
                points = [crossing[key] for key in keys]
                mid_x = sum(p[0] for p in points) / len(points)
                mid_y = sum(p[1] for p in points) / len(points)
                along, across = (mid_y, mid_x) if vertical else (mid_x, mid_y)
                if not any(blocked(x, y) for x, y in points):
                    tags, major = street_class(line, centre, across, along, rng)
                    kind = tags[0].split("=")[1]
                    if major and kind in majors:
                        key = (kind, vertical, line)
                        if key not in major_names:
                            refs = majors[kind]
                            major_names[key] = (refs[len(major_names) % len(refs)], town.street_name())
                        ref, name = major_names[key]
                        tags = tags + ["ref=" + ref]
                    else:
                        name = town.street_name()
                    if kind in ("residential", "living_street") and rng.random() < 0.3:
                        tags.append("oneway=yes")
                    tags.append("name=" + name)
                    if rng.random() < 0.08:
                        tags.append("name:en=" + name.replace("gasse", " Lane").replace("straße", " Street"))
                    add_sections(keys, tags, vertical)
                start = end

    def crosses_river(a, b):
        (x0, y0), (x1, y1) = crossing[a], crossing[b]
        return (y0 - river_y(x0)) * (y1 - river_y(x1)) <= 0

    def near_river(key):
        x, y = crossing[key]
        return abs(y - river_y(x)) < RIVER_HALF_WIDTH + 10.0

    def add_sections(keys, tags, vertical):
        # Streets cross the river on bridges; no street runs along it in the water.
        node_ids = []

        def finish():
            if len(node_ids) >= 2:
                town.way(node_ids, tags)
            node_ids.clear()

        for a, b in zip(keys, keys[1:]):
            if not vertical and (crosses_river(a, b) or near_river(a) or near_river(b)):
                finish()
                continue
            if vertical and (near_river(a) or near_river(b)):
                finish()
                continue
            if not node_ids:
                node_ids.append(crossing_node(a))
            if vertical and crosses_river(a, b):
                (x0, y0), (x1, y1) = crossing[a], crossing[b]
                xm = (x0 + x1) / 2.0
                south = town.node(xm, river_y(xm) - RIVER_HALF_WIDTH - 8.0)
                north = town.node(xm, river_y(xm) + RIVER_HALF_WIDTH + 8.0)
                before, after = (south, north) if y1 > y0 else (north, south)
                node_ids.append(before)
                finish()
                town.way([before, after], tags + ["bridge=yes", "layer=1"])
                node_ids.append(after)
            node_ids.append(crossing_node(b))
        finish()

    add_streets(True)
    add_streets(False)

    # Blocks: buildings around their edges in the centre, detached houses outside; some parks.
    buildings = []
    park_names = iter(["Stadtpark", "Mirabellgarten", "Kurpark", "Volksgarten", "Hofgarten", "Rosengarten",
                       "Schlosspark", "Lindenhain", "Spielplatzwiese", "Stadtwiese", "Seepark", "Auwiese"])
    for i in range(len(xs) - 1):
        for j in range(len(ys) - 1):
            corners = [crossing[(i, j)], crossing[(i + 1, j)], crossing[(i + 1, j + 1)], crossing[(i, j + 1)]]
            x0 = max(corners[0][0], corners[3][0]) + 7.0
            x1 = min(corners[1][0], corners[2][0]) - 7.0
            y0 = max(corners[0][1], corners[1][1]) + 7.0
            y1 = min(corners[2][1], corners[3][1]) - 7.0
            cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
            if x1 - x0 < 20.0 or y1 - y0 < 20.0:
                continue
            if y1 > FOREST_Y or in_lake(cx, cy, 80.0) or abs(cy - RAILWAY_Y) < 70.0 or in_sea(cx, cy, 80.0):
                continue
            if abs(cy - MOTORWAY_Y) < 60.0:
                continue
            cover = land_cover(i, j, cx, cy)
            if cover:
                town.ring([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], cover)
                continue
            if min(abs(y - river_y(x)) for x in (x0, cx, x1) for y in (y0, cy, y1)) < RIVER_HALF_WIDTH + 40.0:
                town.ring([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], ["leisure=park"])
                continue
            if rng.random() < 0.05 or (i == centre_x and j == centre_y - 1):
                name = next(park_names, None)
                town.ring([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], ["leisure=park"] + (["name=" + name] if name else []))
                town.way([town.node(x0 + 3, cy), town.node(cx, cy + 5), town.node(x1 - 3, cy)], ["highway=footway"])
                continue
            core = abs(cx) < 700.0 and abs(cy) < 700.0
            buildings.extend(fill_block(town, rng, x0, y0, x1, y1, core))

    # Forest along the northern edge, in a few stands.
    x = -HALF_SIZE
    while x < HALF_SIZE:
        width = rng.uniform(250.0, 500.0)
        top = HALF_SIZE - rng.uniform(0.0, 20.0)
        bottom = FOREST_Y + rng.uniform(-10.0, 30.0)
        x_end = min(x + width, HALF_SIZE)
        town.ring([(x, bottom), (x_end, bottom + rng.uniform(-15, 15)), (x_end, top), (x, top)],
                  [rng.choice(["landuse=forest", "natural=wood"])])
        x = x_end

    # The river, its bank area and a path along it.
    river_xs = [-HALF_SIZE + k * 50.0 for k in range(int(2 * HALF_SIZE / 50.0) + 1)]
    river_nodes = [town.node(x, river_y(x)) for x in river_xs]
    town.way(river_nodes, ["waterway=river", "name=Ach", "name:en=Ach River"])
    north_bank = [(x, river_y(x) + RIVER_HALF_WIDTH) for x in river_xs]
    south_bank = [(x, river_y(x) - RIVER_HALF_WIDTH) for x in reversed(river_xs)]
    town.ring(north_bank + south_bank, ["natural=water", "water=river"])
    town.way([town.node(x, river_y(x) + RIVER_HALF_WIDTH + 6.0) for x in river_xs[2:-2]],
             ["highway=cycleway", "name=Achradweg"])

    # The lake.
    lake = []
    for k in range(48):
        angle = 2.0 * math.pi * k / 48
        wobble = 1.0 + 0.06 * math.sin(3 * angle) + 0.03 * math.cos(5 * angle)
        lake.append((LAKE_CENTRE[0] + LAKE_RADII[0] * wobble * math.cos(angle),
                     LAKE_CENTRE[1] + LAKE_RADII[1] * wobble * math.sin(angle)))
    town.ring(lake, ["natural=water", "name=Stadtsee", "name:en=Town Lake"])

    # The railway with its station.
    rail = [town.node(x, RAILWAY_Y + 25.0 * math.sin(x / 600.0)) for x in river_xs]
    town.way(rail, ["railway=rail", "name=Westbahn"])
    town.ring([(-60.0, RAILWAY_Y + 30.0), (60.0, RAILWAY_Y + 30.0), (60.0, RAILWAY_Y + 55.0), (-60.0, RAILWAY_Y + 55.0)],
              ["building=train_station"])
    town.node(0.0, RAILWAY_Y + 42.0, ["railway=station", "name=Hauptbahnhof", "name:en=Central Station"])

    town.node(0.0, 0.0, ["place=town", "name=Dichtenbach"])
    add_surroundings(town)
    add_pois(town, rng, buildings)


def add_surroundings(town: Town):
    """What lies around the town for a tour: the sea bay with an island and a beach, land use
    under the town, a motorway, a trunk road through a tunnel, tracks, paths and steps, a mountain
    railway and a chair lift in the forest, a power line, boundaries, places from country to
    hamlet, a peak and a saddle, a stream with its spring and waterfall, and the points of
    interest walkers look for."""
    reach = SEA_REACH
    town.ring([SEA_CORNER, (SEA_CORNER[0] + reach, SEA_CORNER[1]), (SEA_CORNER[0], SEA_CORNER[1] + reach)],
              ["natural=sea"])
    town.ring([(-1420.0, -1420.0), (-1300.0, -1420.0), (-1300.0, -1330.0), (-1420.0, -1330.0)],
              ["natural=nosea"])
    town.ring([(-1500.0 + reach, -1500.0), (-1480.0 + reach, -1500.0), (-1500.0, -1480.0 + reach),
               (-1500.0, -1500.0 + reach)], ["natural=beach", "name=Sandbucht"])
    town.ring([(-1200.0, -700.0), (1200.0, -700.0), (1200.0, 1150.0), (-1200.0, 1150.0)], ["landuse=residential"])
    town.ring([(-250.0, -250.0), (250.0, -250.0), (250.0, 250.0), (-250.0, 250.0)], ["landuse=commercial"])
    town.ring([(300.0, -900.0), (900.0, -900.0), (900.0, -760.0), (300.0, -760.0)], ["landuse=industrial"])

    # Roads around the town.
    motorway = [town.node(x, MOTORWAY_Y) for x in (-700.0, -200.0, 300.0, 800.0, 1500.0)]
    town.way(motorway, ["highway=motorway", "ref=A 1", "name=Tauernautobahn", "oneway=yes"])
    trunk = [town.node(-1450.0, y) for y in (-700.0, -300.0, 100.0, 500.0, 900.0)]
    town.way(trunk[:2], ["highway=trunk", "ref=S 6", "name=Schnellstraße"])
    town.way(trunk[1:4], ["highway=trunk", "ref=S 6", "name=Schnellstraße", "tunnel=yes", "layer=-1"])
    town.way(trunk[3:], ["highway=trunk", "ref=S 6", "name=Schnellstraße"])
    town.way([town.node(-60.0, RAILWAY_Y + 60.0), town.node(-60.0, RAILWAY_Y + 90.0), town.node(60.0, RAILWAY_Y + 90.0)],
             ["highway=service", "name=Bahnhofzufahrt"])
    town.way([town.node(-30.0, RAILWAY_Y + 25.0), town.node(-30.0, RAILWAY_Y + 5.0)], ["highway=steps"])
    forest_path = [town.node(x, FOREST_Y + 120.0 + 40.0 * math.sin(x / 200.0)) for x in range(-1400, 1401, 100)]
    town.way(forest_path, ["highway=path", "name=Höhenweg"])

    # In the forest: a mountain railway partly in a tunnel, a chair lift, a stream.
    rack = [town.node(x, FOREST_Y + 60.0) for x in (-1500.0, -1000.0, -500.0, 0.0, 500.0)]
    town.way(rack[:3], ["railway=narrow_gauge", "name=Waldbahn"])
    town.way(rack[2:], ["railway=narrow_gauge", "name=Waldbahn", "tunnel=yes", "layer=-1"])
    town.way([town.node(700.0, FOREST_Y + 20.0), town.node(900.0, HALF_SIZE - 20.0)],
             ["aerialway=chair_lift", "name=Waldlift"])
    town.way([town.node(-1500.0, 600.0), town.node(-500.0, 900.0), town.node(600.0, 1180.0), town.node(1500.0, 1300.0)],
             ["power=line"])
    stream = [town.node(-300.0, HALF_SIZE - 100.0 - k * 30.0) for k in range(8)]
    town.way(stream, ["waterway=stream", "name=Waldbach"])

    # Boundaries.
    inset = HALF_SIZE - 40.0
    corners = [(-inset, -inset), (inset, -inset), (inset, inset), (-inset, inset)]
    ids = [town.node(x, y) for x, y in corners]
    town.way(ids + ids[:1], ["boundary=administrative", "admin_level=8", "name=Dichtenbach"])
    town.way([town.node(-HALF_SIZE + 10.0, -HALF_SIZE), town.node(-HALF_SIZE + 10.0, HALF_SIZE)],
             ["boundary=administrative", "admin_level=4"])
    town.ring([(-1500.0, FOREST_Y + 100.0), (-600.0, FOREST_Y + 100.0), (-600.0, HALF_SIZE), (-1500.0, HALF_SIZE)],
              ["boundary=protected_area", "name=Schutzwald"])
    town.ring([(-500.0, FOREST_Y + 150.0), (0.0, FOREST_Y + 150.0), (0.0, HALF_SIZE), (-500.0, HALF_SIZE)],
              ["leisure=nature_reserve", "name=Auerhahnmoos"])

    # Places from country to hamlet.
    town.node(-900.0, 300.0, ["place=country", "name=Vordland"])
    town.node(900.0, 300.0, ["place=state", "name=Oberland"])
    town.node(-600.0, -1200.0, ["place=city", "name=Hafenstadt"])
    town.node(1200.0, 600.0, ["place=village", "name=Oberdorf"])
    town.node(-900.0, -400.0, ["place=suburb", "name=Au"])
    town.node(400.0, FOREST_Y + 200.0, ["place=hamlet", "name=Waldhäusl"])

    # Mountain tops, water and the points of interest of a tour.
    points = [
        (-100.0, HALF_SIZE - 130.0, ["natural=peak", "name=Kogel", "ele=1234"]),
        (200.0, HALF_SIZE - 140.0, ["natural=saddle", "name=Kogelsattel", "ele=1180"]),
        (-300.0, HALF_SIZE - 100.0, ["natural=spring", "name=Bachquelle"]),
        (-300.0, HALF_SIZE - 190.0, ["waterway=waterfall", "name=Bachfall"]),
        (-200.0, HALF_SIZE - 110.0, ["natural=cave_entrance", "name=Bärenhöhle"]),
        (-50.0, HALF_SIZE - 170.0, ["tourism=viewpoint", "name=Kogelblick"]),
        (0.0, HALF_SIZE - 120.0, ["tourism=alpine_hut", "name=Kogelhütte"]),
        (300.0, FOREST_Y + 150.0, ["amenity=shelter", "name=Waldrast"]),
        (-700.0, FOREST_Y + 130.0, ["tourism=camp_site", "name=Waldcamping"]),
        (-650.0, FOREST_Y + 110.0, ["amenity=drinking_water"]),
        (-400.0, FOREST_Y + 120.0, ["tourism=information", "information=guidepost", "name=Wegweiser"]),
        (-420.0, FOREST_Y + 140.0, ["tourism=information", "information=board", "name=Wandertafel"]),
        (900.0, FOREST_Y + 150.0, ["historic=castle", "name=Burg Dichtenstein"]),
        (1200.0, FOREST_Y + 150.0, ["historic=ruins", "name=Alte Burg"]),
        (40.0, RAILWAY_Y + 75.0, ["highway=bus_stop", "name=Bahnhof"]),
        (-120.0, 120.0, ["highway=bus_stop", "name=Marktplatz"]),
        (-1400.0, -650.0, ["amenity=fuel", "name=Tankstelle"]),
        (500.0, 500.0, ["amenity=hospital", "name=Landeskrankenhaus"]),
        (-80.0, -80.0, ["tourism=guest_house", "name=Gästehaus Linde"]),
    ]
    for x, y, tags in points:
        town.node(x, y, tags)


def fill_block(town: Town, rng: random.Random, x0, y0, x1, y1, core: bool):
    """Buildings of one block; returns their centres."""
    centres = []

    def building(bx0, by0, bx1, by1):
        if bx1 - bx0 < 5.0 or by1 - by0 < 5.0:
            return
        kind = rng.choices(["yes", "house", "apartments", "commercial", "church", "school"],
                           [40, 20 if not core else 5, 30 if core else 8, 10, 1, 1])[0]
        tags = ["building=" + kind, "addr:housenumber=%d" % rng.randint(1, 120)]
        if rng.random() < 0.1:
            tags[-1] += rng.choice("abc")
        town.ring([(bx0, by0), (bx1, by0), (bx1, by1), (bx0, by1)], tags)
        centres.append(((bx0 + bx1) / 2.0, (by0 + by1) / 2.0))

    if core:
        depth = min(16.0, (y1 - y0) / 2.5, (x1 - x0) / 2.5)
        for top in (True, False):
            x = x0
            while x < x1 - 6.0:
                width = rng.uniform(9.0, 17.0)
                d = rng.uniform(depth * 0.7, depth)
                if top:
                    building(x, y1 - d, min(x + width, x1), y1)
                else:
                    building(x, y0, min(x + width, x1), y0 + d)
                x += width + rng.choice([0.0, 0.0, 1.5])
        for left in (True, False):
            y = y0 + depth + 1.0
            while y < y1 - depth - 6.0:
                height = rng.uniform(9.0, 17.0)
                d = rng.uniform(depth * 0.7, depth)
                top = min(y + height, y1 - depth - 1.0)
                if left:
                    building(x0, y, x0 + d, top)
                else:
                    building(x1 - d, y, x1, top)
                y += height
    else:
        step = rng.uniform(22.0, 30.0)
        y = y0 + 3.0
        while y + 12.0 < y1:
            x = x0 + 3.0
            while x + 12.0 < x1:
                if rng.random() < 0.85:
                    building(x, y, x + rng.uniform(9.0, 14.0), y + rng.uniform(9.0, 13.0))
                x += step
            y += step
    return centres


def add_pois(town: Town, rng: random.Random, buildings):
    weights = [math.exp(-math.hypot(x, y) / 450.0) for x, y in buildings]
    kind_weights = [kind[1] for kind in POI_KINDS]
    for number in range(1000):
        x, y = rng.choices(buildings, weights)[0]
        tag, _, names, english = rng.choices(POI_KINDS, kind_weights)[0]
        name = rng.choice(names)
        if rng.random() < 0.5:
            name += " " + rng.choice(STREET_STEMS)
        tags = [tag, "name=" + name]
        if english and rng.random() < 0.4:
            tags.append("name:en=" + english + (" " + name.split(" ")[-1] if " " in name else ""))
        town.node(x + rng.uniform(-3.0, 3.0), y + rng.uniform(-3.0, 3.0), tags)


def escape(text: str) -> str:
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;"))


def write(town: Town, path: str) -> None:
    south, west, north, east = bbox()
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- The dense town, written by scripts/make-dense-town.py (seed %d). -->" % SEED,
           '<osm version="0.6" generator="vordanthis make-dense-town">',
           '  <bounds minlat="%.7f" minlon="%.7f" maxlat="%.7f" maxlon="%.7f"/>' % (south, west, north, east)]
    for node_id, lat, lon, tags in town.nodes:
        head = '  <node id="%d" version="1" timestamp="%s" lat="%.7f" lon="%.7f"' % (node_id, TIMESTAMP, lat, lon)
        if not tags:
            out.append(head + "/>")
            continue
        out.append(head + ">")
        out.extend('    <tag k="%s" v="%s"/>' % tuple(escape(part) for part in tag.split("=", 1)) for tag in tags)
        out.append("  </node>")
    for way_id, node_ids, tags in town.ways:
        out.append('  <way id="%d" version="1" timestamp="%s">' % (way_id, TIMESTAMP))
        out.extend('    <nd ref="%d"/>' % node_id for node_id in node_ids)
        out.extend('    <tag k="%s" v="%s"/>' % tuple(escape(part) for part in tag.split("=", 1)) for tag in tags)
        out.append("  </way>")
    out.append("</osm>")
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as stream:
        stream.write("\n".join(out) + "\n")
    os.replace(temporary, path)


def main(argv) -> int:
    if len(argv) == 2 and argv[1] == "--writer-options":
        print("\n".join(writer_options()))
        return 0
    if len(argv) == 2 and not argv[1].startswith("-"):
        town = Town(SEED)
        build(town)
        write(town, argv[1])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
