#!/usr/bin/env python3
"""Packs the generated content for the page: OUT/common.pack holds every file of the content's
root, OUT/<code>.pack the files of each language folder, and OUT/index.json says which file lies
where in which pack (name, offset, size), so that the page fetches one file per pack and only the
language it plays in. Hidden entries (the generator's stamps) and unfinished files are left out."""
import json
import os
import sys


def pack(files, out_path):
    entries, offset = [], 0
    with open(out_path + ".tmp", "wb") as out:
        for name, path in files:
            with open(path, "rb") as f:
                data = f.read()
            out.write(data)
            entries.append([name, offset, len(data)])
            offset += len(data)
    os.replace(out_path + ".tmp", out_path)
    return {"file": os.path.basename(out_path), "bytes": offset, "files": entries}


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pack_content.py ASSETS_DIR OUT_DIR")
    assets, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    common, languages = [], {}
    for entry in sorted(os.listdir(assets)):
        path = os.path.join(assets, entry)
        if entry.startswith(".") or entry.endswith(".tmp"):
            continue
        if os.path.isdir(path):
            languages[entry] = [(f, os.path.join(path, f)) for f in sorted(os.listdir(path))
                                if not f.startswith(".") and not f.endswith(".tmp")
                                and os.path.isfile(os.path.join(path, f))]
        elif os.path.isfile(path):
            common.append((entry, path))
    index = {"packs": {"common": pack(common, os.path.join(out, "common.pack"))}}
    for code, files in languages.items():
        index["packs"][code] = pack(files, os.path.join(out, code + ".pack"))
    with open(os.path.join(out, "index.json"), "w") as f:
        json.dump(index, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
