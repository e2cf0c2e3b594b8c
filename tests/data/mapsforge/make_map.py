#!/usr/bin/env python3
"""Writes small Mapsforge .map files for the tests, byte by byte, from a description.

Each variant is one map that shows one thing: a valid map with every feature of the format, or a
map with one odd or broken part. The test maps are made at build time; nothing binary is checked
in.

Usage:
  make_map.py VARIANT OUT.map   writes one variant
  make_map.py --all OUTDIR      writes every variant as OUTDIR/VARIANT.map
  make_map.py --list            lists the variants and what each shows

Other scripts may import this file and describe maps of their own with MapFile, SubFile, Poi and
Way (see the variants at the end for examples).

The format, in short: a big-endian header (magic, remaining header size, version, file size, map
date, bounding box, tile size, projection, flags, optional fields, POI and way tag tables,
sub-file table), then per sub-file an index of 5-byte block offsets and the blocks. A block is
the tile of its sub-file's base zoom level: a zoom table, the first way offset, POI records and
way records with coordinates in microdegrees relative to the tile's north-west corner.
"""

import math
import os
import struct
import sys
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Tuple

MAGIC = b"mapsforge binary OSM"
WATER_FLAG = 0x80_0000_0000
TILE_SIZE = 256

# Header flags.
FLAG_DEBUG = 0x80
FLAG_START_POSITION = 0x40
FLAG_START_ZOOM = 0x20
FLAG_LANGUAGES = 0x10
FLAG_COMMENT = 0x08
FLAG_CREATED_BY = 0x04

# Feature bytes of POI and way records.
POI_NAME, POI_HOUSE_NUMBER, POI_ELEVATION = 0x80, 0x40, 0x20
WAY_NAME, WAY_HOUSE_NUMBER, WAY_REF, WAY_LABEL, WAY_BLOCK_COUNT, WAY_DOUBLE_DELTA = (
    0x80, 0x40, 0x20, 0x10, 0x08, 0x04)


# --- Encodings -------------------------------------------------------------------------------

def vbe_u(value: int) -> bytes:
    """Unsigned variable-length integer: 7 bits a byte, low group first, bit 7 = more."""
    if value < 0:
        raise ValueError("VBE-U of a negative number")
    out = bytearray()
    while value > 0x7F:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def vbe_s(value: int) -> bytes:
    """Signed variable-length integer: like VBE-U, the last byte has 6 bits and the sign (0x40)."""
    negative = value < 0
    magnitude = -value if negative else value
    out = bytearray()
    while magnitude > 0x3F:
        out.append((magnitude & 0x7F) | 0x80)
        magnitude >>= 7
    out.append(magnitude | (0x40 if negative else 0))
    return bytes(out)


def string(text: str) -> bytes:
    data = text.encode("utf-8")
    return vbe_u(len(data)) + data


def int8(value: int) -> bytes:
    return struct.pack(">B", value & 0xFF)


def int16(value: int) -> bytes:
    return struct.pack(">H", value & 0xFFFF)


def int32(value: int) -> bytes:
    return struct.pack(">I", value & 0xFFFF_FFFF)


def int64(value: int) -> bytes:
    return struct.pack(">Q", value & 0xFFFF_FFFF_FFFF_FFFF)


def five_bytes(value: int) -> bytes:
    return struct.pack(">Q", value & 0xFF_FFFF_FFFF)[3:]


def micro(degrees: float) -> int:
    """Degrees to microdegrees, rounded half up."""
    return math.floor(degrees * 1_000_000 + 0.5)


def signature(text: str) -> bytes:
    """A debug signature: the text padded with spaces to 32 bytes."""
    data = text.encode("ascii")[:32]
    return data + b" " * (32 - len(data))


def multilingual(default: str, **names: str) -> str:
    """A name text with entries per language: default, then "\\r" code "\\b" name for each."""
    return default + "".join("\r%s\b%s" % (code.replace("_", "-"), name) for code, name in names.items())


# --- Spherical Mercator, as the reader computes it -------------------------------------------

def tile_x_to_longitude(tile_x: int, zoom: int) -> float:
    map_size = TILE_SIZE << zoom
    return 360.0 * (float(tile_x * TILE_SIZE) / map_size - 0.5)


def tile_y_to_latitude(tile_y: int, zoom: int) -> float:
    map_size = TILE_SIZE << zoom
    y = 0.5 - float(tile_y * TILE_SIZE) / map_size
    return 90.0 - 360.0 * math.atan(math.exp(-y * 2.0 * math.pi)) / math.pi


def longitude_to_tile_x(longitude: float, zoom: int) -> int:
    pixel_x = (longitude + 180.0) / 360.0 * (TILE_SIZE << zoom)
    return int(min(max(pixel_x / TILE_SIZE, 0.0), 2.0 ** zoom - 1.0))


def latitude_to_tile_y(latitude: float, zoom: int) -> int:
    sin_latitude = math.sin(latitude * math.pi / 180.0)
    map_size = TILE_SIZE << zoom
    pixel_y = (0.5 - math.log((1.0 + sin_latitude) / (1.0 - sin_latitude)) / (4.0 * math.pi)) * map_size
    pixel_y = min(max(pixel_y, 0.0), float(map_size))
    return int(min(max(pixel_y / TILE_SIZE, 0.0), 2.0 ** zoom - 1.0))


# --- The description of a map ----------------------------------------------------------------

@dataclass
class Poi:
    """A POI record. Tags are "key=value" texts of the POI tag table, raw integer ids (bad ids),
    or (text, value) pairs for placeholder tags ("%b", "%h", "%i", "%f", "%s")."""
    latitude: float
    longitude: float
    tags: list = field(default_factory=list)
    layer: int = 5
    name: Optional[str] = None
    house_number: Optional[str] = None
    elevation: Optional[int] = None
    zoom: Optional[int] = None          # zoom-table row; default: the sub-file's minimum
    tile: Optional[Tuple[int, int]] = None  # block; default: the tile of the position
    tag_count: Optional[int] = None     # stored tag count, when it must differ (broken records)
    raw_name: Optional[bytes] = None    # the name field's bytes as given (broken records)


@dataclass
class Way:
    """A way record: way data blocks, each a list of coordinate blocks of (lat, lon) nodes."""
    blocks: list
    tags: list = field(default_factory=list)
    layer: int = 5
    name: Optional[str] = None
    house_number: Optional[str] = None
    ref: Optional[str] = None
    label: Optional[Tuple[float, float]] = None  # label position in degrees
    double_delta: bool = False
    bitmap: int = 0xFFFF
    zoom: Optional[int] = None
    tile: Optional[Tuple[int, int]] = None  # block; default: the tile of the first node
    tag_count: Optional[int] = None
    write_block_count: Optional[bool] = None      # default: more than one data block
    coordinate_block_count: Optional[int] = None  # stored count of the first data block
    node_count: Optional[int] = None              # stored count of its first coordinate block


@dataclass
class SubFile:
    base_zoom: int
    min_zoom: int
    max_zoom: int
    pois: List[Poi] = field(default_factory=list)
    ways: List[Way] = field(default_factory=list)
    raw_blocks: Dict[Tuple[int, int], bytes] = field(default_factory=dict)  # block bytes as given
    index_offsets: Dict[int, int] = field(default_factory=dict)  # block number -> stored offset
    water: List[int] = field(default_factory=list)  # block numbers with the water flag
    start_address: Optional[int] = None  # stored start address, when it must differ
    size: Optional[int] = None           # stored size, when it must differ


@dataclass
class MapFile:
    bbox: Tuple[float, float, float, float]  # min lat, min lon, max lat, max lon
    sub_files: List[SubFile] = field(default_factory=list)
    version: int = 4
    date: int = 1_700_000_000_000
    tile_size: int = TILE_SIZE
    projection: str = "Mercator"
    start_position: Optional[Tuple[float, float]] = None
    start_zoom: Optional[int] = None
    languages: Optional[str] = None
    comment: Optional[str] = None
    created_by: Optional[str] = None
    debug: bool = False
    poi_tags: list = field(default_factory=list)  # texts; None writes a zero-length entry
    way_tags: list = field(default_factory=list)
    poi_tag_count: Optional[int] = None  # stored count, when it must differ
    way_tag_count: Optional[int] = None
    magic: bytes = MAGIC
    header_size: Optional[int] = None    # stored remaining header size, when it must differ
    header_padding: int = 0              # zero bytes after the sub-file table
    file_size: Optional[int] = None      # stored file size, when it must differ
    truncate: Optional[int] = None       # cut the file after this many bytes

    def encode(self) -> bytes:
        sub_file_data = [encode_sub_file(self, sub_file) for sub_file in self.sub_files]
        header = encode_header(self, [0] * len(self.sub_files), sub_file_data, 0)
        address = len(header)
        addresses = []
        for data in sub_file_data:
            addresses.append(address)
            address += len(data)
        header = encode_header(self, addresses, sub_file_data, address)
        data = header + b"".join(sub_file_data)
        return data[:self.truncate] if self.truncate is not None else data


def grid(map_file: MapFile, sub_file: SubFile):
    """The sub-file's block grid: left, top, width, height (empty outside the format's zooms)."""
    if sub_file.base_zoom > 20:
        return 0, 0, 0, 0
    min_lat, min_lon, max_lat, max_lon = map_file.bbox
    left = longitude_to_tile_x(min_lon, sub_file.base_zoom)
    right = longitude_to_tile_x(max_lon, sub_file.base_zoom)
    top = latitude_to_tile_y(max_lat, sub_file.base_zoom)
    bottom = latitude_to_tile_y(min_lat, sub_file.base_zoom)
    return left, top, right - left + 1, bottom - top + 1


def encode_tags(table: list, tags: list) -> Tuple[List[int], bytes]:
    ids, values = [], bytearray()
    for tag in tags:
        if isinstance(tag, int):
            ids.append(tag)
            continue
        text, value = (tag, None) if isinstance(tag, str) else tag
        ids.append(table.index(text))
        placeholder = text.split("=", 1)[1] if "=" in text else ""
        if len(placeholder) != 2 or placeholder[0] != "%":
            continue
        kind = placeholder[1]
        if kind == "b":
            values += int8(value)
        elif kind == "h":
            values += int16(value)
        elif kind == "i":
            values += int32(value)
        elif kind == "f":
            values += struct.pack(">f", value)
        elif kind == "s":
            values += string(value)
    return ids, bytes(values)


def encode_poi(map_file: MapFile, poi: Poi, tile_latitude: float, tile_longitude: float, number: int) -> bytes:
    out = bytearray()
    if map_file.debug:
        out += signature("***POIStart%d***" % number)
    out += vbe_s(micro(poi.latitude - tile_latitude))
    out += vbe_s(micro(poi.longitude - tile_longitude))
    ids, values = encode_tags(map_file.poi_tags, poi.tags)
    count = len(ids) if poi.tag_count is None else poi.tag_count
    out += int8((poi.layer << 4) | (count & 0x0F))
    for tag_id in ids:
        out += vbe_u(tag_id)
    out += values
    features = ((POI_NAME if poi.name is not None or poi.raw_name is not None else 0)
                | (POI_HOUSE_NUMBER if poi.house_number is not None else 0)
                | (POI_ELEVATION if poi.elevation is not None else 0))
    out += int8(features)
    if poi.raw_name is not None:
        out += poi.raw_name
    elif poi.name is not None:
        out += string(poi.name)
    if poi.house_number is not None:
        out += string(poi.house_number)
    if poi.elevation is not None:
        out += vbe_s(poi.elevation)
    return bytes(out)


def encode_nodes(nodes: list, tile_latitude: float, tile_longitude: float, double_delta: bool) -> bytes:
    points = [(micro(lat - tile_latitude), micro(lon - tile_longitude)) for lat, lon in nodes]
    out = bytearray(vbe_s(points[0][0]) + vbe_s(points[0][1]))
    previous_offset = (0, 0)
    for previous, point in zip(points, points[1:]):
        offset = (point[0] - previous[0], point[1] - previous[1])
        if double_delta:
            out += vbe_s(offset[0] - previous_offset[0]) + vbe_s(offset[1] - previous_offset[1])
        else:
            out += vbe_s(offset[0]) + vbe_s(offset[1])
        previous_offset = offset
    return bytes(out)


def encode_way(map_file: MapFile, way: Way, tile_latitude: float, tile_longitude: float, number: int) -> bytes:
    body = bytearray(int16(way.bitmap))
    ids, values = encode_tags(map_file.way_tags, way.tags)
    count = len(ids) if way.tag_count is None else way.tag_count
    body += int8((way.layer << 4) | (count & 0x0F))
    for tag_id in ids:
        body += vbe_u(tag_id)
    body += values
    write_block_count = len(way.blocks) > 1 if way.write_block_count is None else way.write_block_count
    features = ((WAY_NAME if way.name is not None else 0)
                | (WAY_HOUSE_NUMBER if way.house_number is not None else 0)
                | (WAY_REF if way.ref is not None else 0)
                | (WAY_LABEL if way.label is not None else 0)
                | (WAY_BLOCK_COUNT if write_block_count else 0)
                | (WAY_DOUBLE_DELTA if way.double_delta else 0))
    body += int8(features)
    if way.name is not None:
        body += string(way.name)
    if way.house_number is not None:
        body += string(way.house_number)
    if way.ref is not None:
        body += string(way.ref)
    if way.label is not None:
        # Relative to the first node of the first coordinate block, in stored microdegrees.
        first_lat, first_lon = way.blocks[0][0][0]
        body += vbe_s(micro(way.label[0] - tile_latitude) - micro(first_lat - tile_latitude))
        body += vbe_s(micro(way.label[1] - tile_longitude) - micro(first_lon - tile_longitude))
    if write_block_count:
        body += vbe_u(len(way.blocks))
    for block_index, data_block in enumerate(way.blocks):
        first = block_index == 0
        coordinate_blocks = len(data_block)
        if first and way.coordinate_block_count is not None:
            coordinate_blocks = way.coordinate_block_count
        body += vbe_u(coordinate_blocks)
        for node_index, nodes in enumerate(data_block):
            node_count = len(nodes)
            if first and node_index == 0 and way.node_count is not None:
                node_count = way.node_count
            body += vbe_u(node_count)
            body += encode_nodes(nodes, tile_latitude, tile_longitude, way.double_delta)
    out = bytearray()
    if map_file.debug:
        out += signature("---WayStart%d---" % number)
    out += vbe_u(len(body)) + body
    return bytes(out)


def record_zoom(record, sub_file: SubFile) -> int:
    zoom = sub_file.min_zoom if record.zoom is None else record.zoom
    return min(max(zoom, sub_file.min_zoom), max(sub_file.min_zoom, sub_file.max_zoom))


def encode_block(map_file: MapFile, sub_file: SubFile, tile: Tuple[int, int], pois: list, ways: list) -> bytes:
    tile_latitude = tile_y_to_latitude(tile[1], sub_file.base_zoom)
    tile_longitude = tile_x_to_longitude(tile[0], sub_file.base_zoom)
    pois = sorted(pois, key=lambda poi: record_zoom(poi, sub_file))
    ways = sorted(ways, key=lambda way: record_zoom(way, sub_file))
    out = bytearray()
    if map_file.debug:
        out += signature("###TileStart%d,%d###" % tile)
    for zoom in range(sub_file.min_zoom, sub_file.max_zoom + 1):
        out += vbe_u(sum(1 for poi in pois if record_zoom(poi, sub_file) == zoom))
        out += vbe_u(sum(1 for way in ways if record_zoom(way, sub_file) == zoom))
    poi_data = b"".join(encode_poi(map_file, poi, tile_latitude, tile_longitude, number)
                        for number, poi in enumerate(pois))
    way_data = b"".join(encode_way(map_file, way, tile_latitude, tile_longitude, number)
                        for number, way in enumerate(ways))
    out += vbe_u(len(poi_data)) + poi_data + way_data
    return bytes(out)


def encode_sub_file(map_file: MapFile, sub_file: SubFile) -> bytes:
    left, top, width, height = grid(map_file, sub_file)
    blocks: Dict[Tuple[int, int], Tuple[list, list]] = {}

    def block_of(record, latitude, longitude):
        tile = record.tile or (longitude_to_tile_x(longitude, sub_file.base_zoom),
                               latitude_to_tile_y(latitude, sub_file.base_zoom))
        if not (left <= tile[0] < left + width and top <= tile[1] < top + height):
            raise ValueError("record outside the sub-file's grid: %r" % (tile,))
        return blocks.setdefault(tile, ([], []))

    for poi in sub_file.pois:
        block_of(poi, poi.latitude, poi.longitude)[0].append(poi)
    for way in sub_file.ways:
        block_of(way, *way.blocks[0][0][0])[1].append(way)

    index_start = 16 if map_file.debug else 0
    count = width * height
    offset = index_start + count * 5
    index = bytearray()
    block_data = bytearray()
    for number in range(count):
        tile = (left + number % width, top + number // width)
        if tile in sub_file.raw_blocks:
            data = sub_file.raw_blocks[tile]
        elif tile in blocks:
            data = encode_block(map_file, sub_file, tile, *blocks[tile])
        else:
            data = b""
        stored = sub_file.index_offsets.get(number, offset)
        index += five_bytes(stored | (WATER_FLAG if number in sub_file.water else 0))
        block_data += data
        offset += len(data)
    out = bytearray()
    if map_file.debug:
        out += b"+++IndexStart+++"
    return bytes(out + index + block_data)


def encode_header(map_file: MapFile, addresses: list, sub_file_data: list, total_size: int) -> bytes:
    body = bytearray()
    body += int32(map_file.version)
    body += int64(0)  # file size, set below
    body += int64(map_file.date)
    for value in map_file.bbox:
        body += int32(micro(value))
    body += int16(map_file.tile_size)
    body += string(map_file.projection)
    flags = ((FLAG_DEBUG if map_file.debug else 0)
             | (FLAG_START_POSITION if map_file.start_position else 0)
             | (FLAG_START_ZOOM if map_file.start_zoom is not None else 0)
             | (FLAG_LANGUAGES if map_file.languages is not None else 0)
             | (FLAG_COMMENT if map_file.comment is not None else 0)
             | (FLAG_CREATED_BY if map_file.created_by is not None else 0))
    body += int8(flags)
    if map_file.start_position:
        body += int32(micro(map_file.start_position[0])) + int32(micro(map_file.start_position[1]))
    if map_file.start_zoom is not None:
        body += int8(map_file.start_zoom)
    for text in (map_file.languages, map_file.comment, map_file.created_by):
        if text is not None:
            body += string(text)
    for table, stored_count in ((map_file.poi_tags, map_file.poi_tag_count),
                                (map_file.way_tags, map_file.way_tag_count)):
        body += int16(len(table) if stored_count is None else stored_count)
        if stored_count is not None and stored_count < 0:
            continue
        for text in table:
            body += string(text) if text is not None else vbe_u(0)
    body += int8(len(map_file.sub_files))
    for sub_file, address, data in zip(map_file.sub_files, addresses, sub_file_data):
        body += int8(sub_file.base_zoom) + int8(sub_file.min_zoom) + int8(sub_file.max_zoom)
        body += int64(address if sub_file.start_address is None else sub_file.start_address)
        body += int64(len(data) if sub_file.size is None else sub_file.size)
    body += bytes(map_file.header_padding)
    size = len(body) if map_file.header_size is None else map_file.header_size
    header = bytearray(map_file.magic + int32(size) + body)
    file_size = total_size if map_file.file_size is None else map_file.file_size
    header[28:36] = int64(file_size)
    return bytes(header)


# --- The variants ----------------------------------------------------------------------------

# A few streets of a town centre; the high sub-file's grid is 2 x 2 blocks at zoom 14.
BBOX = (48.20, 16.36, 48.22, 16.38)
POI_TAGS = ["amenity=cafe", "natural=peak", "shop=bakery", "capacity=%b", "level=%h", "roof:colour=%i",
            "population=%i", "width=%f", "description=%s", "amenity=bench"]
WAY_TAGS = ["highway=residential", "highway=primary", "natural=water", "building=yes", "waterway=river",
            "oneway=yes", "maxspeed=%b"]


def basic_pois() -> List[Poi]:
    return [
        Poi(48.2105, 16.3655, ["amenity=cafe"], zoom=16,
            name=multilingual("Café Central", en="Central Coffee House", fr="Café Central")),
        Poi(48.2110, 16.3660, ["natural=peak"], elevation=484, name="Kahlenberg", zoom=14),
        Poi(48.2103, 16.3652, ["shop=bakery"], house_number="12a", name="Bäckerei", layer=6, zoom=17),
        Poi(48.2107, 16.3658, ["amenity=bench", ("capacity=%b", 120), ("level=%h", -2),
                               ("roof:colour=%i", 0xFF102030), ("population=%i", -5),
                               ("width=%f", 2.5), ("description=%s", "Holzbank")], zoom=18),
    ]


def basic_ways() -> List[Way]:
    street = [[(48.2101, 16.3651), (48.2109, 16.3651), (48.2109, 16.3669)]]
    lake_outer = [(48.2115, 16.3660), (48.2125, 16.3660), (48.2125, 16.3680), (48.2115, 16.3680),
                  (48.2115, 16.3660)]
    lake_island = [(48.2118, 16.3665), (48.2120, 16.3665), (48.2120, 16.3670), (48.2118, 16.3665)]
    river = [[(48.2102, 16.3652), (48.2104, 16.3655), (48.2107, 16.3659), (48.2111, 16.3664),
              (48.2116, 16.3670)]]
    return [
        Way([street], ["highway=residential", "oneway=yes", ("maxspeed=%b", 30)], zoom=12,
            name=multilingual("Hauptstraße", en="Main Street"), label=(48.2105, 16.3651)),
        Way([[[(48.2100, 16.3650), (48.2120, 16.3690)]]], ["highway=primary"], ref="B 221", zoom=12,
            layer=7),
        Way([[lake_outer, lake_island]], ["natural=water"], name="Teich", zoom=13),
        Way([river], ["waterway=river"], double_delta=True, zoom=14),
        Way([[[(48.2106, 16.3653), (48.2106, 16.3654), (48.2107, 16.3654), (48.2106, 16.3653)]],
             [[(48.2108, 16.3656), (48.2108, 16.3657), (48.2109, 16.3657), (48.2108, 16.3656)]]],
            ["building=yes"], house_number="7", zoom=16),
    ]


def basic(**changes) -> MapFile:
    """Every feature: all optional header fields, placeholder tags, two sub-files, multilingual
    names, house numbers, elevation, refs, label positions, single and double delta, a ring with
    a hole, a way with two data blocks."""
    map_file = MapFile(
        bbox=BBOX,
        start_position=(48.21, 16.37), start_zoom=15, languages="en,fr", comment="Test map of a town centre",
        created_by="make_map.py", poi_tags=list(POI_TAGS), way_tags=list(WAY_TAGS),
        sub_files=[
            SubFile(10, 0, 11, pois=[Poi(48.2110, 16.3660, ["natural=peak"], elevation=484, name="Kahlenberg")],
                    ways=[Way([[[(48.2100, 16.3650), (48.2120, 16.3690)]]], ["highway=primary"], ref="B 221",
                              zoom=8)]),
            SubFile(14, 12, 21, pois=basic_pois(), ways=basic_ways()),
        ])
    for name, value in changes.items():
        setattr(map_file, name, value)
    return map_file


def minimal(**changes) -> MapFile:
    """No optional fields, one sub-file, one block with one POI: the smallest valid map."""
    map_file = MapFile(bbox=(48.20, 16.36, 48.205, 16.365), poi_tags=["amenity=cafe"], way_tags=[],
                       sub_files=[SubFile(14, 0, 21, pois=[Poi(48.2025, 16.3625, ["amenity=cafe"], name="Café")])])
    for name, value in changes.items():
        setattr(map_file, name, value)
    return map_file


def placeholder_texts() -> MapFile:
    """Placeholder values as indoor maps and colour tags store them: signed bytes (level -1, -2,
    127), a colour whose top byte is 0 and a float that 6 significant digits would round."""
    tags = ["amenity=cafe", "level=%b", "roof:colour=%i", "width=%f"]
    pois = [Poi(48.2021, 16.3621, [("level=%b", -1), ("roof:colour=%i", 0x00123456), ("width=%f", 123456.7)],
                name="Basement"),
            Poi(48.2022, 16.3622, [("level=%b", -2)], name="Garage"),
            Poi(48.2023, 16.3623, [("level=%b", 127)], name="Top")]
    return minimal(poi_tags=tags, sub_files=[SubFile(14, 0, 21, pois=pois)])


def zoom_sub_files(*zooms) -> List[SubFile]:
    return [SubFile(base, low, high) for base, low, high in zooms]


def zoom_out_of_format() -> MapFile:
    map_file = minimal(sub_files=zoom_sub_files((5, 0, 7), (200, 8, 11), (14, 12, 21), (14, 23, 30)))
    map_file.sub_files[1].size = 1  # no grid, no blocks: a sub-file of one byte
    return map_file


def broken_block(pois=(), ways=()) -> MapFile:
    return basic(sub_files=[SubFile(14, 12, 21, pois=list(pois), ways=list(ways))])


def oversized_block() -> MapFile:
    # Block 0 holds the POIs; the last block (number 3, empty) runs to the sub-file's stated
    # end, 8,000,001 bytes on, far beyond the file itself.
    map_file = basic(sub_files=[SubFile(14, 12, 21, pois=basic_pois())])
    map_file.sub_files[0].size = len(encode_sub_file(map_file, map_file.sub_files[0])) + 8_000_001
    return map_file


def padded_header(size: int) -> MapFile:
    """The minimal map with its header padded to the given remaining size."""
    map_file = minimal()
    body = len(encode_header(map_file, [0], [b""], 0)) - len(MAGIC) - 4
    map_file.header_padding = size - body
    return map_file


def long_vbe() -> MapFile:
    # One POI (zoom-table row 12) whose latitude offset runs over seven bytes of continuation.
    zoom_table = (vbe_u(1) + vbe_u(0)) + (vbe_u(0) + vbe_u(0)) * 9
    poi = b"\xff\xff\xff\xff\xff\xff\xff\x01" + vbe_s(5) + int8(0x51) + vbe_u(0) + int8(0)
    return basic(sub_files=[SubFile(14, 12, 21, raw_blocks={(8936, 5680): zoom_table + vbe_u(len(poi)) + poi})])


def tile_point(tile_x: int, tile_y: int, zoom: int, north: float, east: float) -> Tuple[float, float]:
    """The point `north` and `east` microdegrees from the north-west corner of a tile (negative
    north lies south of the corner), so that the stored offsets are exactly these numbers."""
    return tile_y_to_latitude(tile_y, zoom) + north / 1_000_000, tile_x_to_longitude(tile_x, zoom) + east / 1_000_000


def sub_tile_point(row: int, column: int, down: float = 0.5, right: float = 0.5) -> Tuple[float, float]:
    """A point inside sub-tile (row, column) of the base tile (8936, 5680) at zoom 14, the first
    block of the basic map's grid: `down` and `right` of the way across the sub-tile."""
    tile_x, tile_y = 4 * 8936 + column, 4 * 5680 + row
    north, south = tile_y_to_latitude(tile_y, 16), tile_y_to_latitude(tile_y + 1, 16)
    west, east = tile_x_to_longitude(tile_x, 16), tile_x_to_longitude(tile_x + 1, 16)
    return north + down * (south - north), west + right * (east - west)


def nudge(point: Tuple[float, float], north: float, east: float) -> Tuple[float, float]:
    return point[0] + north, point[1] + east


def sub_tiles() -> MapFile:
    # Ways of the block (8936, 5680) in different sub-tiles, each with its true bitmap. The first
    # is broken (a node count of 1): a read that skips it by its bitmap never sees the damage.
    north_west = sub_tile_point(0, 0)
    south_west = sub_tile_point(2, 1)
    # Inside the zoom-17 tile (71493, 45446): sub-tile row 3, column 2, its south-east quarter.
    south_east = sub_tile_point(3, 2, 0.25, 0.75)
    ways = [
        Way([[[north_west, nudge(north_west, 0.0002, 0.0002)]]], ["highway=residential"], name="Nordwest",
            bitmap=0x8000, node_count=1),
        Way([[[south_west, nudge(south_west, 0.0002, 0.0002)]]], ["highway=residential"], name="Suedwest",
            bitmap=0x0040),
        Way([[[south_east, nudge(south_east, 0.00002, 0.00002)]]], ["highway=residential"], name="Suedost",
            bitmap=0x0002),
    ]
    pois = [Poi(*sub_tile_point(0, 3), ["amenity=cafe"], name="Nordost"),
            Poi(*sub_tile_point(3, 0), ["amenity=cafe"], name="Suedwest")]
    return basic(sub_files=[SubFile(14, 12, 21, pois=pois, ways=ways)])


def grid_blocks() -> MapFile:
    # POIs in blocks 0, 1 and 3 of the 2 x 2 grid: block 2 is empty (its index entry equals the
    # next one) and block 3, the last, runs to the end of the sub-file.
    pois = [Poi(48.215, 16.36, ["amenity=cafe"], name="Nordwest"),
            Poi(48.215, 16.375, ["amenity=cafe"], name="Nordost"),
            Poi(48.205, 16.375, ["amenity=cafe"], name="Suedost")]
    return basic(sub_files=[SubFile(14, 12, 21, pois=pois)])


def deltas() -> MapFile:
    # Nodes 10 and 20 microdegrees north of the first (single delta), 10 and 30 (double delta):
    # both stored as the pairs (10, 0) and (10, 0).
    def nodes(*norths):
        return [tile_point(8936, 5680, 14, -5000 + north, 3000) for north in norths]
    return basic(sub_files=[SubFile(14, 12, 21, ways=[
        Way([[nodes(0, 10, 20)]], ["highway=residential"], name="Einfach"),
        Way([[nodes(0, 10, 30)]], ["highway=residential"], name="Doppelt", double_delta=True)])])


def antimeridian() -> MapFile:
    # A way in the last column of the grid: its second node comes out 0.000527 degrees east of
    # 180 (put on 180), its third 0.002 degrees east of that (kept).
    tile_x = 16383
    tile_y = latitude_to_tile_y(-16.995, 14)
    nodes = [tile_point(tile_x, tile_y, 14, -1000, east) for east in (21000, 22500, 24500)]
    return MapFile(bbox=(-17.0, 179.98, -16.99, 180.0), poi_tags=[], way_tags=["highway=residential"],
                   sub_files=[SubFile(14, 12, 21, ways=[Way([[nodes]], ["highway=residential"], name="Datumsgrenze")])])


def overlap(shared_first: bool, bbox, own_name: str) -> MapFile:
    # The same way and POI (block (8937, 5680) at zoom 14) in two maps, each with a way of its own.
    shared_way = Way([[[(48.215, 16.372), (48.216, 16.375)]]], ["highway=residential"], name="Gemeinsam")
    own_way = Way([[[(48.214, 16.373), (48.2145, 16.376)]]], ["highway=residential"], name=own_name)
    shared_poi = Poi(48.2155, 16.374, ["amenity=cafe"], name="Brunnen")
    ways = [shared_way, own_way] if shared_first else [own_way, shared_way]
    return MapFile(bbox=bbox, poi_tags=list(POI_TAGS), way_tags=list(WAY_TAGS), start_zoom=14,
                   sub_files=[SubFile(14, 12, 21, pois=[shared_poi], ways=ways)])


VARIANTS = {
    # Valid maps.
    "basic": (basic, "every feature of the format, version 4"),
    "minimal": (minimal, "no optional fields, one sub-file, one POI"),
    "placeholder-texts": (placeholder_texts, "signed level bytes, a colour below 0x10000000, a 7-digit float"),
    "debug": (lambda: basic(debug=True), "the basic map as a debug file with signatures"),
    # Header edge cases.
    "version-1": (lambda: minimal(version=1), "file version 1, which no reader accepts"),
    "version-6": (lambda: minimal(version=6), "file version 6, newer than the format"),
    "map-date-first-valid": (lambda: minimal(date=1_200_000_000_000), "the earliest valid map date"),
    "map-date-too-early": (lambda: minimal(date=1_199_999_999_999), "a map date just too early"),
    "wrong-file-size": (lambda: minimal(file_size=123456), "a stored file size that is not the real one"),
    "bad-magic": (lambda: minimal(magic=b"mapsforge binary OSX"), "a wrong magic text"),
    "header-size-69": (lambda: minimal(header_size=69), "remaining header size 69, below the minimum"),
    "header-size-70": (lambda: minimal(header_size=70), "remaining header size 70, the minimum"),
    "header-size-1000000": (lambda: padded_header(1_000_000),
                            "remaining header size 1,000,000 (padded), the maximum"),
    "header-size-1000001": (lambda: padded_header(1_000_001),
                            "remaining header size 1,000,001 (padded), above the maximum"),
    "header-size-8000001": (lambda: minimal(header_size=8_000_001), "remaining header size beyond one read"),
    "zoom-range-inverted": (lambda: minimal(sub_files=zoom_sub_files((5, 0, 7), (10, 12, 8))),
                            "a sub-file for zoom levels 12 to 8"),
    "overlapping-sub-files": (lambda: minimal(sub_files=zoom_sub_files((10, 0, 14), (14, 10, 21))),
                              "sub-files for 0-14 and 10-21"),
    "zoom-gap": (lambda: minimal(sub_files=zoom_sub_files((5, 0, 7), (14, 12, 21))),
                 "sub-files for 0-7 and 12-21, none for 8-11"),
    "zoom-out-of-format": (zoom_out_of_format,
                           "sub-files with base zoom level 200 and zoom levels 23 to 30"),
    "no-sub-files": (lambda: minimal(sub_files=[]), "a header without sub-files"),
    "tag-without-equals": (lambda: minimal(poi_tags=["amenity=cafe", "building"]), "a POI tag without '='"),
    "negative-tag-count": (lambda: minimal(poi_tag_count=-1), "a POI tag count of -1"),
    "null-tag": (lambda: minimal(poi_tags=["amenity=cafe", None]), "a POI tag of length 0"),
    # Odd and broken blocks.
    "records-without-tags": (lambda: broken_block(
        pois=[Poi(48.2105, 16.3655, [], name="Nur ein Name"), Poi(48.2106, 16.3656, ["amenity=cafe"], name="Café"),
              Poi(48.2107, 16.3657, ["shop=bakery"], name="Bäckerei")],
        ways=[Way([[[(48.2101, 16.3651), (48.2109, 16.3651)]]], [], house_number="3"),
              Way([[[(48.2102, 16.3652), (48.2108, 16.3652)]]], ["highway=residential"], name="Gasse")]),
        "a POI and a way without tags, each followed by named records"),
    "bad-tag-id": (lambda: broken_block(
        pois=[Poi(48.2105, 16.3655, [200], name="Falsch"), Poi(48.2106, 16.3656, ["amenity=cafe"], name="Café")]),
        "a POI with a tag id beyond the table, followed by a good POI"),
    "bad-node-count": (lambda: broken_block(
        ways=[Way([[[(48.2101, 16.3651), (48.2109, 16.3651)]]], ["highway=residential"], name="Kaputt", node_count=1),
              Way([[[(48.2102, 16.3652), (48.2108, 16.3652)]]], ["highway=residential"], name="Gasse")]),
        "a way whose node count is 1, followed by a good way"),
    "bad-coordinate-block-count": (lambda: broken_block(
        ways=[Way([[[(48.2101, 16.3651), (48.2109, 16.3651)]]], ["highway=residential"], name="Kaputt",
                  coordinate_block_count=0),
              Way([[[(48.2102, 16.3652), (48.2108, 16.3652)]]], ["highway=residential"], name="Gasse")]),
        "a way whose coordinate block count is 0, followed by a good way"),
    "oversized-string": (lambda: broken_block(
        pois=[Poi(48.2105, 16.3655, ["amenity=cafe"], raw_name=vbe_u(0x7FFF_FFF0) + b"Name")]),
        "a POI name whose length is near 2^31"),
    "oversized-block": (oversized_block, "a block of 8,000,001 bytes by its index, last in the grid"),
    "invalid-index": (lambda: basic(sub_files=[SubFile(14, 12, 21, pois=basic_pois(), index_offsets={0: 1 << 38})]),
                      "an index entry pointing beyond the sub-file"),
    "long-vbe": (long_vbe, "a VBE value of eight bytes"),
    "truncated": (lambda: basic(truncate=len(basic().encode()) - 40), "the basic map cut inside its last block"),
    # Reads.
    "sub-tiles": (sub_tiles, "ways in different sub-tiles of one block, the first one broken"),
    "grid": (grid_blocks, "POIs in three of four blocks: an empty block and a last block"),
    "deltas": (deltas, "a single-delta and a double-delta way with known offsets"),
    "antimeridian": (antimeridian, "a way whose nodes come out just and farther east of 180 degrees"),
    "overlap-a": (lambda: overlap(True, BBOX, "Nur A"), "a way and a POI that overlap-b holds too"),
    "overlap-b": (lambda: overlap(False, (48.20, 16.37, 48.22, 16.39), "Nur B"),
                  "a way and a POI that overlap-a holds too"),
}


def write(variant: str, path: str) -> None:
    data = VARIANTS[variant][0]().encode()
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def main(argv: List[str]) -> int:
    if len(argv) == 2 and argv[1] == "--list":
        for name, (_, description) in VARIANTS.items():
            print("%-28s %s" % (name, description))
        return 0
    if len(argv) == 3 and argv[1] == "--all":
        os.makedirs(argv[2], exist_ok=True)
        for name in VARIANTS:
            write(name, os.path.join(argv[2], name + ".map"))
        return 0
    if len(argv) == 3 and argv[1] in VARIANTS:
        write(argv[1], argv[2])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
