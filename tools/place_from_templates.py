#!/usr/bin/env python3
"""Turns the point and rectangle objects of Tiled maps into objects placed from our Tiled
templates (content/tiled/templates/TYPE.tx, made by tiledgen), so Tiled draws each piece's
picture. Every object keeps its place in the game: the picture's centre is where the point
was. Objects whose type has no picture (camera, controller) and polygons stay as they are.

    tools/place_from_templates.py content/scenes/level_001.tmj [...]
"""
import json
import math
import os
import re
import sys


def template_of(content, type_):
    tx = os.path.join(content, "tiled", "templates", type_ + ".tx")
    if not os.path.exists(tx):
        return None
    text = open(tx, encoding="utf-8").read()
    m = re.search(r'<object name="([^"]*)"[^>]* gid="\d+" width="(\d+)" height="(\d+)"', text)
    if not m:
        return None
    return tx, m.group(1), float(m.group(2)), float(m.group(3))


def convert(path):
    content = os.path.dirname(os.path.dirname(os.path.abspath(path)))
    m = json.load(open(path, encoding="utf-8"))
    changed = 0
    for layer in m.get("layers", []):
        for i, o in enumerate(layer.get("objects", [])):
            t = template_of(content, o.get("type", ""))
            if not t or "template" in o or "polygon" in o or "polyline" in o:
                continue
            if not o.get("point") and (o.get("width") or o.get("height")):
                continue  # a sized rectangle sets its collider's size: keep it
            tx, name, w, h = t
            rot = math.radians(o.get("rotation", 0))
            # Tiled hangs a picture from its bottom-left corner and turns it about that.
            ax, ay = w / 2 * math.cos(rot) + h / 2 * math.sin(rot), w / 2 * math.sin(rot) - h / 2 * math.cos(rot)
            new = {"id": o["id"],
                   "template": os.path.relpath(tx, os.path.dirname(os.path.abspath(path))),
                   "x": round(o["x"] - ax, 4), "y": round(o["y"] - ay, 4)}
            if o.get("name") and o["name"] != name:
                new["name"] = o["name"]
            for k in ("rotation", "properties"):
                if o.get(k):
                    new[k] = o[k]
            if o.get("visible") is False:
                new["visible"] = False
            layer["objects"][i] = new
            changed += 1
    with open(path, "w", encoding="utf-8") as f:
        json.dump(m, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"{path}: {changed} objects now placed from templates")


for p in sys.argv[1:]:
    convert(p)
