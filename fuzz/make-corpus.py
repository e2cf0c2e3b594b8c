#!/usr/bin/env python3
"""Writes the seed corpus of the HTTP fuzz targets: raw requests (corpus/httprequest/*.http)
and multipart/form-data bodies (corpus/multipart/*.form: the Content-Type value on the first
line, then the body). The layer's tests read the same files, so every table row is a seed.
Also the manifests of map packages (corpus/mappackagemanifest/*.json) for the target of the
manifest reader: every command and field, and the odd and hostile values its tests show.
Run it after changing a sample; the files are checked in."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def crlf(*lines):
    return "".join(line + "\r\n" for line in lines).encode()


REQUESTS = {
    "get-keep-alive": crlf("GET /hello HTTP/1.1", "Host: 127.0.0.1", ""),
    "get-close": crlf("GET /hello HTTP/1.1", "Host: 127.0.0.1", "Connection: close", ""),
    "pipelined": crlf("GET /first HTTP/1.1", "Host: 127.0.0.1", "")
    + crlf("GET /second HTTP/1.1", "Host: 127.0.0.1", ""),
    "http10": crlf("GET /hello HTTP/1.0", ""),
    "http10-keep-alive": crlf("GET /hello HTTP/1.0", "Connection: keep-alive", ""),
    "head": crlf("HEAD /hello HTTP/1.1", "Host: 127.0.0.1", ""),
    "streamed-response": crlf("GET /stream HTTP/1.1", "Host: 127.0.0.1", ""),
    "upgrade-ignored": crlf("GET /hello HTTP/1.1", "Host: 127.0.0.1", "Connection: Upgrade, HTTP2-Settings",
                            "Upgrade: h2c", "HTTP2-Settings: AAMAAABkAAQCAAAAAAIAAAAA", "")
    + crlf("GET /second HTTP/1.1", "Host: 127.0.0.1", ""),
    "connect": crlf("CONNECT 127.0.0.1:443 HTTP/1.1", "Host: 127.0.0.1:443", "")
    + crlf("GET /hello HTTP/1.1", "Host: 127.0.0.1", ""),
    "url-decoding": crlf("GET /decode/a%2520b/%C3%A4?state=1&code=x%20y%2Bz&code=second HTTP/1.1",
                         "Host: 127.0.0.1", ""),
    "header-injection": crlf("GET /inject HTTP/1.1", "Host: 127.0.0.1", ""),
    "post-length": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Content-Length: 11", "") + b"hello world",
    "post-chunked": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Transfer-Encoding: chunked", "",
                         "5", "hello", "6", " world", "0", ""),
    "post-chunked-then-get": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Transfer-Encoding: chunked", "",
                                  "3", "abc", "0", "")
    + crlf("GET /second HTTP/1.1", "Host: 127.0.0.1", ""),
    "expect-continue": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Content-Length: 5",
                            "Expect: 100-continue", "") + b"hello",
    "expect-continue-refused": crlf("POST /refuse HTTP/1.1", "Host: 127.0.0.1", "Content-Length: 5",
                                    "Expect: 100-continue", ""),
    "bad-request-line": crlf("GET", "Host: 127.0.0.1", ""),
    "bad-method": crlf("FETCH /hello HTTP/1.1", "Host: 127.0.0.1", ""),
    "bad-chunk-size": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Transfer-Encoding: chunked", "",
                           "zz", "hello", "0", ""),
    "length-and-chunked": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Content-Length: 5",
                               "Transfer-Encoding: chunked", "", "5", "hello", "0", ""),
    # The tests lower the limits to 1024 bytes of head, 10 header fields and 1000 body bytes.
    "head-too-large": crlf("GET /hello HTTP/1.1", "Host: 127.0.0.1", "X-Padding: " + "p" * 2000, ""),
    "too-many-fields": crlf("GET /hello HTTP/1.1", "Host: 127.0.0.1",
                            *["X-Field-%d: %d" % (i, i) for i in range(12)], ""),
    "body-too-large": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Content-Length: 2000", "") + b"b" * 2000,
    "chunked-body-too-large": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Transfer-Encoding: chunked", "",
                                   *["200", "c" * 512] * 4, "0", ""),
    "length-beyond-63-bits": crlf("POST /echo HTTP/1.1", "Host: 127.0.0.1", "Content-Length: 18446744073709551000",
                                  "") + b"x",
    "incomplete-head": b"GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Part",
    # A peer that holds connections by sending next to nothing: one byte, or the request line alone.
    "first-byte": b"G",
    "request-line-only": crlf("GET /hello HTTP/1.1"),
}


def form(content_type, body):
    return content_type.encode() + b"\n" + body


B = "vordanthis-boundary-7f3a"
FILE_DATA = bytes(range(256)) * 4


def part(name, body, filename=None, content_type=None, boundary=B):
    disposition = 'Content-Disposition: form-data; name="%s"' % name
    if filename is not None:
        disposition += '; filename="%s"' % filename
    head = ["--" + boundary, disposition]
    if content_type:
        head.append("Content-Type: " + content_type)
    return crlf(*head, "") + body + b"\r\n"


def close(boundary=B):
    return ("--%s--\r\n" % boundary).encode()


FORMS = {
    "one-file": form("multipart/form-data; boundary=" + B,
                     part("file", FILE_DATA, "map.map", "application/octet-stream") + close()),
    "two-files-and-field": form("multipart/form-data; boundary=" + B,
                                part("title", b"Alps 2024") + part("file", b"first file\n", "a.gpx", "text/plain")
                                + part("file", FILE_DATA, "b.map", "application/octet-stream") + close()),
    "crlf-in-data": form("multipart/form-data; boundary=" + B,
                         part("file", b"\r\n--\r\n--vordanthis-boundary\r\n\r\n--vordanthis-boundary-7f3\r\nend\r\n",
                              "tricky.bin") + close()),
    "no-filename": form("multipart/form-data; boundary=" + B, part("comment", b"just text") + close()),
    "empty-filename": form("multipart/form-data; boundary=" + B,
                           part("file", b"", "", "application/octet-stream") + close()),
    "quoted-boundary": form('multipart/form-data; boundary="quoted boundary:42"',
                            part("file", b"quoted", "q.txt", boundary="quoted boundary:42")
                            + close("quoted boundary:42")),
    "unquoted-boundary-first": form("multipart/form-data;boundary=----WebKitFormBoundaryX3bY9;charset=UTF-8",
                                    part("file", b"unquoted", "u.txt", boundary="----WebKitFormBoundaryX3bY9")
                                    + close("----WebKitFormBoundaryX3bY9")),
    "preamble-and-epilogue": form("multipart/form-data; boundary=" + B,
                                  b"This is a preamble.\r\n" + part("note", b"inside") + close()
                                  + b"and an epilogue that is ignored\r\n"),
    "padding-after-boundary": form("multipart/form-data; boundary=" + B,
                                   ("--%s  \t\r\n" % B).encode()
                                   + crlf('Content-Disposition: form-data; name="padded"', "") + b"value\r\n"
                                   + close()),
    "utf8-names": form("multipart/form-data; boundary=" + B,
                       part("f\u00e9ld", b"x", "K\u00e4rnten.map")
                       + close()),
    "missing-closing-boundary": form("multipart/form-data; boundary=" + B,
                                     part("file", b"cut off", "cut.map") + b"more data that never ends"),
    "missing-boundary": form("multipart/form-data", part("file", b"x", "x.map") + close()),
    "malformed-part-header": form("multipart/form-data; boundary=" + B,
                                  crlf("--" + B, 'Content-Disposition: form-data; name="a"', "no colon here", "")
                                  + b"x\r\n" + close()),
    "part-without-name": form("multipart/form-data; boundary=" + B,
                              crlf("--" + B, "Content-Type: text/plain", "") + b"x\r\n" + close()),
}


def texts(**by_language):
    return dict(by_language)


def position(lat, lon, zoom):
    return {"command": "mapposition", "lat": lat, "lon": lon, "zoom": zoom}


def manifest(value):
    return (json.dumps(value, indent=1, ensure_ascii=False) + "\n").encode()


MANIFESTS = {
    "empty-object": manifest({}),
    "every-field": manifest({
        "extracted_size_mb": 120,
        "commands": [
            position(46.5, 7.25, 13),
            {"command": "openwebsiteafterinstallation", "url": "https://example.org/alps"},
            {"command": "preimportmessage", "title": texts(default="Alps", de="Alpen"),
             "message": texts(default="Installs the Alps.", de="Installiert die Alpen.")},
            {"command": "postimportmessage", "title": texts(default="Done", en="Done"),
             "message": texts(default="Enjoy", en="Enjoy")},
            {"command": "unknown"},
        ],
        "elevationdata": ["N46E007.hgt", "*.hgt"],
        "scripts": [{"file": "actions.xml", "scriptType": 3}],
        "overlays": [{"file": "huts.poi", "load": True, "uniqueId": "o1"}],
        "styles": [{"file": "hiking.zip", "load_in_layer": 1, "uniqueId": "s1"}],
        "maps": [
            {"name": "Alps", "file": "alps.map", "folder": "Hiking", "load_in_layer": -1, "uniqueId": "m1",
             "multiMapId": "mm"},
            {"name": "Alps (all)", "type": "multi_map", "uniqueId": "mm", "load_in_layer": 0},
        ],
    }),
    "defaults": manifest({
        "commands": [{"command": "mapposition"}],
        "scripts": [{"file": "a.xml"}], "overlays": [{"file": "b.poi"}], "styles": [{"file": "c.zip"}],
        "maps": [{"file": "d.map"}], "extracted_size_mb": 12,
    }),
    "positions": manifest({"commands": [
        position(46.5, 7.25, 13), position(1e308, 7, 10), position(95, 7, 10), position(-90.5, 7, 10),
        position(46, 400, 10), position(46, -180.5, 10), position(46, 7, 1e308), position(46, 7, -50),
        position(46, 7, 22.5), position(-90, 180, 0), position(90, -180, 22),
        {"command": "mapposition", "lat": "46", "lon": None, "zoom": [13]},
    ]}),
    "languages": manifest({"commands": [
        {"command": "preimportmessage", "title": texts(DE="Titel", default="Title"), "message": texts(De="N")},
        {"command": "preimportmessage", "title": texts(de="Titel", default="Title"),
         "message": texts(de="Nachricht", default="Message")},
        {"command": "postimportmessage", "title": texts(de="T")},
        {"command": "postimportmessage", "title": "not an object", "message": 42},
    ]}),
    "layers": manifest({
        "styles": [{"file": "a.xml", "load_in_layer": 5}, {"file": "b.xml", "load_in_layer": -7},
                   {"file": "c.xml", "load_in_layer": 0.5}, {"file": "d.xml", "load_in_layer": "1"}],
        "maps": [{"file": "e.map", "load_in_layer": 1e300}, {"file": "f.map", "load_in_layer": -1e300}],
        "scripts": [{"file": "g.xml", "scriptType": 1e300}, {"file": "h.xml", "scriptType": -2.5}],
    }),
    "multi-maps": manifest({"maps": [
        {"name": "A", "file": "a.map"},
        {"name": "M1", "type": "multi_map", "uniqueId": "u1"},
        {"name": "B", "file": "b.map", "multiMapId": "u1"},
        {"name": "M0", "type": "multi_map"},
        {"name": "M2", "type": "multi_map", "uniqueId": "u2", "file": "m2.map"},
        {"name": "M3", "type": "multi_map", "uniqueId": "u3", "file": "../m3.map"},
    ]}),
    "hostile-files": manifest({
        "styles": [{"file": name} for name in ["../x", "/abs/x", "..", "a\\b", "", ".", "ok.xml"]],
        "maps": [{"file": "../maindb.sqlite"}, {"type": "multi_map", "uniqueId": "u", "file": "/etc/x"}],
        "overlays": [{"file": "sub/b.poi"}, {"file": None}],
        "scripts": [{"file": "..\\a.xml"}, {"file": 7}],
        "elevationdata": ["*/../x", "*", "../maindb.sqlite", "*..", "", "*.hgt", "a*b.hgt", 3, None],
    }),
    "wrong-types": manifest({
        "commands": {"command": "mapposition"}, "maps": "alps.map", "styles": [[{"file": "a.xml"}], 1, None],
        "overlays": [True], "elevationdata": {"a": 1}, "extracted_size_mb": "large",
    }),
    "many-entries": manifest({
        "elevationdata": ["N%02dE%03d.hgt" % (i // 10, i % 10) for i in range(300)],
        "styles": [{"file": "s%d.xml" % i, "uniqueId": "s"} for i in range(100)],
    }),
    "array-root": manifest([{"maps": [{"file": "a.map"}]}]),
    "truncated": manifest({"maps": [{"file": "a.map"}, {"file": "b.map"}]})[:30],
}


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    for name, data in REQUESTS.items():
        write("httprequest", name + ".http", data)
    for name, data in FORMS.items():
        write("multipart", name + ".form", data)
    for name, data in MANIFESTS.items():
        write("mappackagemanifest", name + ".json", data)


if __name__ == "__main__":
    main()
