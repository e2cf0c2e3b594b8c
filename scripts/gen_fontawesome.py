#!/usr/bin/env python3
"""Generates the FontAwesomeSymbols class from ui/fontawesomesymbols.tsv.

Usage: gen_fontawesome.py <table.tsv> <header.in> <source.in> <header.out> <source.out>
"""
import re
import sys

NAME = re.compile(r"^\$?fa_[a-z0-9_]+$")


def read_table(path):
    rows = []
    seen = set()
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not NAME.match(parts[0]):
                sys.exit("%s:%d: expected a property name and a code point" % (path, number))
            name, code = parts
            point = int(code, 16)
            if not 0xE000 <= point <= 0xF8FF:
                sys.exit("%s:%d: %s is not a private-use code point" % (path, number, code))
            if name in seen:
                sys.exit("%s:%d: %s is listed twice" % (path, number, name))
            seen.add(name)
            rows.append((name, point))
    return rows


def getter(name):
    # A C++ function name cannot start with a dollar sign.
    return "dollar_" + name[1:] if name.startswith("$") else name


def utf8_literal(point):
    return "".join("\\x%02x" % byte for byte in chr(point).encode("utf-8"))


def main():
    table, header_in, source_in, header_out, source_out = sys.argv[1:6]
    rows = read_table(table)
    values = {
        "COUNT": str(len(rows)),
        "PROPERTIES": "\n".join("    Q_PROPERTY(QString %s READ %s CONSTANT)" % (n, getter(n)) for n, _ in rows),
        "GETTERS": "\n".join("    QString %s() const { return m_%s; }" % (getter(n), getter(n)) for n, _ in rows),
        "MEMBERS": "\n".join("    QString m_%s;" % getter(n) for n, _ in rows),
        "INITIALISERS": "\n".join("    , m_%s(QString::fromUtf8(\"%s\"))" % (getter(n), utf8_literal(p)) for n, p in rows),
    }
    for template, output in ((header_in, header_out), (source_in, source_out)):
        with open(template, encoding="utf-8") as source:
            text = source.read()
        for key, value in values.items():
            text = text.replace("@%s@" % key, value)
        with open(output, "w", encoding="utf-8") as target:
            target.write(text)


if __name__ == "__main__":
    main()
