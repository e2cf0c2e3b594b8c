#!/usr/bin/env python3
"""Generates the Translator class and the translation catalogues from the text table.

The text table (ui/translatortexts.tsv) is the one place where a text is written. From it:

  code TABLE HEADER_IN SOURCE_IN HEADER_OUT SOURCE_OUT
      fills the class templates with one property, getter, change signal and update slot
      per text, and the tables of source texts and change signals that retranslate() walks.
  ts TABLE LANGUAGE OUTPUT [TRANSLATIONS]
      writes the complete Qt Linguist catalogue of one language: every text of the table in
      the context "Translator", with the translations found in TRANSLATIONS (a catalogue kept
      by translators, keyed by source text and comment). The English catalogue maps every
      text onto itself, so it translates nothing.
  update-ts TABLE LANGUAGE TRANSLATIONS
      rewrites a translators' catalogue in place so that it lists exactly the texts of the
      table, keeping every translation it already had (the job lupdate does for tr() calls).

Outputs are only written when their content changes, so an unchanged table rebuilds nothing.
"""

import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

CONTEXT = "Translator"
SOURCE_LANGUAGE = "en"
NAME_RE = re.compile(r"str[A-Za-z0-9_]+\Z")


class Text:
    def __init__(self, name, source, comment):
        self.name = name
        self.source = source
        self.comment = comment


def unescape(value, where):
    out = []
    i = 0
    while i < len(value):
        c = value[i]
        if c == "\\":
            nxt = value[i + 1] if i + 1 < len(value) else ""
            if nxt == "n":
                out.append("\n")
            elif nxt == "t":
                out.append("\t")
            elif nxt == "\\":
                out.append("\\")
            else:
                sys.exit("%s: unknown escape '\\%s'" % (where, nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_table(path):
    texts = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            where = "%s:%d" % (path, number)
            if not line or line.startswith("#"):
                continue
            columns = line.split("\t")
            if len(columns) not in (2, 3):
                sys.exit("%s: expected 2 or 3 tab-separated columns, found %d" % (where, len(columns)))
            name = columns[0]
            if not NAME_RE.match(name):
                sys.exit("%s: invalid text name '%s'" % (where, name))
            if name in seen:
                sys.exit("%s: text name '%s' appears twice" % (where, name))
            seen.add(name)
            source = unescape(columns[1], where)
            comment = unescape(columns[2], where) if len(columns) == 3 else ""
            if not source:
                sys.exit("%s: text '%s' is empty" % (where, name))
            texts.append(Text(name, source, comment))
    if not texts:
        sys.exit("%s: no texts" % path)
    return texts


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)
    os.replace(tmp, path)


def cpp_literal(value):
    """A C++ narrow string literal holding value as UTF-8, written in plain ASCII."""
    out = ['"']
    for c in value:
        code = ord(c)
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif code < 0x20 or code == 0x7F:
            out.append("\\%03o" % code)
        elif code < 0x80:
            out.append(c)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    out.append('"')
    return "".join(out)


def generate_code(texts, header_in, source_in, header_out, source_out):
    indent = "    "
    properties = "\n".join(
        "%sQ_PROPERTY(QString %s READ %s NOTIFY %sChanged)" % (indent, t.name, t.name, t.name) for t in texts)
    getters = "\n".join("%sQString %s() const { return m_texts[T_%s]; }" % (indent, t.name, t.name) for t in texts)
    slots = "\n".join("%sbool update_%s(const QString &%s);" % (indent, t.name, t.name) for t in texts)
    signals = "\n".join("%svoid %sChanged(const QString &%s);" % (indent, t.name, t.name) for t in texts)
    indexes = "\n".join("%sT_%s," % (indent * 2, t.name) for t in texts)

    # The texts go into tables that one loop walks: a function of one call per text takes
    # the compiler far longer.
    source_texts = "\n".join(
        "%s{%s, %s}," % (indent, cpp_literal(t.source), cpp_literal(t.comment) if t.comment else "nullptr")
        for t in texts)
    change_signals = "\n".join("%s&Translator::%sChanged," % (indent, t.name) for t in texts)
    definitions = []
    for t in texts:
        definitions.append(
            "bool Translator::update_%(n)s(const QString &%(n)s)\n"
            "{\n"
            "    return updateText(T_%(n)s, %(n)s);\n"
            "}\n" % {"n": t.name})

    header_values = {
        "@TEXT_COUNT@": str(len(texts)),
        "@PROPERTIES@": properties,
        "@GETTERS@": getters,
        "@UPDATE_SLOTS@": slots,
        "@CHANGE_SIGNALS@": signals,
        "@TEXT_INDEXES@": indexes,
    }
    source_values = {
        "@TEXT_COUNT@": str(len(texts)),
        "@SOURCE_TEXTS@": source_texts,
        "@CHANGE_SIGNAL_TABLE@": change_signals,
        "@UPDATE_SLOT_DEFINITIONS@": "\n".join(definitions).rstrip("\n"),
    }
    for template, output, values in ((header_in, header_out, header_values),
                                     (source_in, source_out, source_values)):
        with open(template, encoding="utf-8") as f:
            content = f.read()
        for key, value in values.items():
            if key in content:
                content = content.replace(key, value)
        leftover = re.search(r"@[A-Z_]+@", content)
        if leftover:
            sys.exit("%s: unknown placeholder %s" % (template, leftover.group(0)))
        write_if_changed(output, content)


def read_translations(path):
    """(source, comment) -> (translation, finished) of the context "Translator" of a catalogue."""
    found = {}
    if not path or not os.path.exists(path):
        return found
    root = ET.parse(path).getroot()
    for context in root.findall("context"):
        if (context.findtext("name") or "") != CONTEXT:
            continue
        for message in context.findall("message"):
            source = message.findtext("source") or ""
            comment = message.findtext("comment") or ""
            translation = message.find("translation")
            if translation is None:
                continue
            kind = translation.get("type", "")
            text = translation.text or ""
            if not text or kind in ("obsolete", "vanished"):
                continue
            found[(source, comment)] = (text, kind != "unfinished")
    return found


def ts_content(texts, language, translations):
    identity = language == SOURCE_LANGUAGE
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!DOCTYPE TS>',
             '<TS version="2.1" language="%s" sourcelanguage="%s">' % (language, SOURCE_LANGUAGE),
             '<context>',
             '    <name>%s</name>' % CONTEXT]
    # Texts with the same source text and comment share one entry, hence one translation.
    listed = set()
    for t in texts:
        if (t.source, t.comment) in listed:
            continue
        listed.add((t.source, t.comment))
        lines.append('    <message>')
        lines.append('        <source>%s</source>' % escape(t.source, {'"': "&quot;"}))
        if t.comment:
            lines.append('        <comment>%s</comment>' % escape(t.comment, {'"': "&quot;"}))
        if identity:
            lines.append('        <translation>%s</translation>' % escape(t.source, {'"': "&quot;"}))
        else:
            text, finished = translations.get((t.source, t.comment), ("", False))
            kind = "" if finished else ' type="unfinished"'
            lines.append('        <translation%s>%s</translation>' % (kind, escape(text, {'"': "&quot;"})))
        lines.append('    </message>')
    lines.append('</context>')
    lines.append('</TS>')
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) >= 2 and argv[1] == "code" and len(argv) == 7:
        generate_code(read_table(argv[2]), *argv[3:7])
    elif len(argv) >= 2 and argv[1] == "ts" and len(argv) in (5, 6):
        texts = read_table(argv[2])
        translations = read_translations(argv[5] if len(argv) == 6 else None)
        write_if_changed(argv[4], ts_content(texts, argv[3], translations))
    elif len(argv) >= 2 and argv[1] == "update-ts" and len(argv) == 5:
        texts = read_table(argv[2])
        write_if_changed(argv[4], ts_content(texts, argv[3], read_translations(argv[4])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
