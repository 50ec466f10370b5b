#!/usr/bin/env python3
"""Turns the message schema into C++ headers: one for each message and record, and a catalogue of them all.

docs/protocol.md describes the schema and the classes.
"""

import argparse
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

NAMESPACE = "qz::net::NetBase"
BANNER = "// Generated from {source}; edit that instead.\n#pragma once\n"
COUNT_SIZE = 2

# Wire type: its C++ type and the fewest bytes that it takes.
SCALARS = {
    "u8": ("std::uint8_t", 1),
    "u16": ("std::uint16_t", 2),
    "i16": ("std::int16_t", 2),
    "u32": ("std::uint32_t", 4),
    "i32": ("std::int32_t", 4),
    "u64": ("std::uint64_t", 8),
    "i64": ("std::int64_t", 8),
    "f32": ("float", 4),
    "str": ("std::string", COUNT_SIZE),
}

NAME = r"[A-Za-z_]\w*"
NAME_PATTERNS = {"record": NAME, "message": r"pt_\w+_[0-9a-fA-F]{4}"}
FIELD_PATTERN = rf"(?P<name>{NAME}):(?:list<(?P<item>\w+)>|(?P<type>\w+))"


class SchemaError(Exception):
    def __init__(self, place, reason):
        super().__init__(f"{place}: error: {reason}")


@dataclass
class Field:
    name: str
    type: str  # of the items, for a list
    is_list: bool
    place: str


@dataclass
class Entry:
    kind: str
    name: str
    source: str
    place: str
    comment: list
    fields: list = field(default_factory=list)

    @property
    def header(self):
        return f"protocol/{self.kind}s/{self.name}.h"

    @property
    def records(self):
        return sorted({member.type for member in self.fields if member.type not in SCALARS})


def add_field(entry, word, place):
    match = re.fullmatch(FIELD_PATTERN, word)
    if not match:
        raise SchemaError(place, f"'{word}' is not of the form name:type")
    if any(member.name == match["name"] for member in entry.fields):
        raise SchemaError(place, f"{entry.name} has two fields named '{match['name']}'")
    entry.fields.append(Field(match["name"], match["item"] or match["type"], bool(match["item"]), place))


def parse(path):
    """The entries of one schema file. The comment lines directly above an entry belong to it."""
    entries = []
    comment = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        place = f"{path}:{number}"
        text, has_remark, remark = line.partition("#")
        words = text.split()
        if not words:
            comment = comment + [remark.strip()] if has_remark else []
            continue

        if not line[0].isspace():
            if len(words) < 2 or words[0] not in NAME_PATTERNS:
                raise SchemaError(place, "expected 'message NAME' or 'record NAME'")
            kind, name, *words = words
            if not re.fullmatch(NAME_PATTERNS[kind], name):
                raise SchemaError(place, f"'{name}' is no valid name for a {kind}")
            entries.append(Entry(kind, name, path.name, place, comment))
        elif not entries:
            raise SchemaError(place, "an indented line continues nothing")

        comment = []
        for word in words:
            add_field(entries[-1], word, place)
    return entries


def check(entries):
    by_name = {}
    for entry in entries:
        first = by_name.setdefault(entry.name, entry)
        if first is not entry:
            raise SchemaError(entry.place, f"'{entry.name}' is already defined at {first.place}")
        if not entry.fields:
            raise SchemaError(entry.place, f"{entry.name} has no fields")

    records = {entry.name for entry in entries if entry.kind == "record"}
    for entry in entries:
        for member in entry.fields:
            if member.type in records and not member.is_list:
                raise SchemaError(member.place, f"the record '{member.type}' can only be the item of a list")
            if member.type not in records and member.type not in SCALARS:
                raise SchemaError(member.place, f"unknown type '{member.type}'")


def declare(member):
    # Records are written in full because many fields bear the name of their own record.
    cpp_type = SCALARS[member.type][0] if member.type in SCALARS else f"::{NAMESPACE}::{member.type}"
    if member.is_list:
        return f"std::vector<{cpp_type}> {member.name};"
    return f"{cpp_type} {member.name};" if member.type == "str" else f"{cpp_type} {member.name} = 0;"


def render_class(entry):
    is_message = entry.kind == "message"
    size = sum(COUNT_SIZE if member.is_list else SCALARS[member.type][1] for member in entry.fields)
    arguments = ", ".join(f"self.{member.name}" for member in entry.fields)

    members = [declare(member) for member in entry.fields]
    members += [
        "",
        f"static constexpr std::size_t kMinWireSize = {size};",
        f"static auto VisitFields(auto& self, auto&& visit) {{ return visit({arguments}); }}",
    ]
    if is_message:
        head = f"struct {entry.name} final : {NAMESPACE}::Message<{entry.name}, 0x{entry.name[-4:].lower()}> {{"
    else:
        head = f"struct {entry.name} {{"
        members += [
            "void fromBinary(ByteReader& reader) { ReadFields(reader, *this); }",
            "void toBinary(ByteWriter& writer) const { WriteFields(writer, *this); }",
        ]

    body = [f"/// {line}" for line in entry.comment] + [head] + [f"    {line}".rstrip() for line in members] + ["};"]
    if not is_message:
        body = [f"namespace {NAMESPACE} {{", "", *body, "", "}"]

    includes = ["net/message.h" if is_message else "net/codec/field_codec.h"]
    includes += [f"protocol/records/{name}.h" for name in entry.records]
    return render_file(entry.source, includes, body)


def render_catalogue(entries):
    body = []
    for kind, prefix in (("message", ""), ("record", f"{NAMESPACE}::")):
        body.append(f"/// Expands to X(class) for every {kind}.")
        calls = [f"    X({prefix}{entry.name})" for entry in entries if entry.kind == kind]
        body += [" \\\n".join([f"#define MIREL_FOR_EACH_{kind.upper()}(X)", *calls]), ""]
    return render_file("the schema", [entry.header for entry in entries], body)


def render_file(source, includes, body):
    return "\n".join([BANNER.format(source=source), *(f'#include "{name}"' for name in includes), "", *body, ""])


def write(output, files):
    """Leaves unchanged headers alone, so that nothing recompiles for them, and removes those of deleted entries."""
    for path in list(output.glob("protocol/**/*.h")):
        if path.relative_to(output).as_posix() not in files:
            path.unlink()
    for name, text in files.items():
        path = output / name
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", type=Path, required=True, help="the include root to write protocol/ into")
    parser.add_argument("schemas", type=Path, nargs="+")
    options = parser.parse_args()

    try:
        entries = [entry for path in options.schemas for entry in parse(path)]
        check(entries)
    except (SchemaError, OSError) as error:
        sys.exit(str(error))

    files = {entry.header: render_class(entry) for entry in entries}
    files["protocol/catalogue.h"] = render_catalogue(entries)
    write(options.output, files)


if __name__ == "__main__":
    main()
