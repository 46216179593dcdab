#!/usr/bin/env python3
"""Writes values into the app-data store "StoriesAppData" of a storage folder before a flow
runs, in the store's own row format: seed_store.py DB_FILE JSON_OBJECT

JSON values: true/false (flag), numbers, texts, lists of texts, objects of lists (tables)."""
import json
import sqlite3
import struct
import sys


def u32(n):
    return struct.pack("<I", n)


def text(s):
    b = s.encode("utf-8")
    return u32(len(b)) + b


def lst(items):
    return u32(len(items)) + b"".join(text(s) for s in items)


def row(value):
    if isinstance(value, bool):
        return 0, int(value)
    if isinstance(value, (int, float)):
        return 1, float(value)
    if isinstance(value, str):
        return 2, value.encode("utf-8")
    if isinstance(value, list):
        return 3, lst(value)
    if isinstance(value, dict):
        blob = u32(len(value)) + b"".join(text(k) + lst(v) for k, v in sorted(value.items()))
        return 4, blob
    raise SystemExit(f"seed_store: cannot store {value!r}")


def main():
    db, values = sys.argv[1], json.loads(sys.argv[2])
    con = sqlite3.connect(db)
    con.execute("CREATE TABLE IF NOT EXISTS kv_values(object TEXT NOT NULL, key TEXT NOT NULL, "
                "type INTEGER NOT NULL, value BLOB, PRIMARY KEY(object, key)) WITHOUT ROWID")
    for key, value in values.items():
        kind, v = row(value)
        con.execute("INSERT OR REPLACE INTO kv_values(object, key, type, value) VALUES(?,?,?,?)",
                    ("StoriesAppData", key, kind, v))
    con.commit()
    con.close()


if __name__ == "__main__":
    main()
