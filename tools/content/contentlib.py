"""What the content generators in this folder share: writing a content file,
procedural meshes and the nodes that draw them, gradients, particle effects,
and the UI's nodes, images and captions. A generator imports what it uses:

    import sys

    sys.dont_write_bytecode = True  # nothing written beside the tools
    from contentlib import gradient, write  # noqa: E402

It is run from the repository root like the generators; nothing here writes
on import.
"""
import json
import os

WHITE = "#FFFFFF"


def write(path, data):
    """Writes `data` to the content file `path`: one-space indents, text as it
    is (the captions are Chinese), a newline at the end."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r(x):
    """A number as content keeps it: four decimals, short and the same on every rerun."""
    return round(x, 4)


def mesh(shape, **p):
    """The runtime's procedural `shape` with the numbers `p`."""
    if not p:
        return "proc:" + shape
    return "proc:%s?%s" % (shape, "&".join("%s=%s" % (k, r(v)) for k, v in p.items()))


def gradient(keys, alphas=((1, 0), (0, 1))):
    """A colour gradient from (colour, time) and (alpha, time) pairs; by default fading out."""
    return {"colorKeys": [{"color": c, "time": t} for c, t in keys],
            "alphaKeys": [{"alpha": a, "time": t} for a, t in alphas]}


class Folder:
    """The parts of one content folder (`ref`, as content names it), whose
    materials are named by their file's stem and whose effects' materials
    stand in its fx/ folder."""

    def __init__(self, ref):
        self.ref = ref

    def mat(self, name):
        return "%s/%s.material.json" % (self.ref, name)

    def part(self, name, shape, material, position=(0, 0, 0), rotation=None, scale=None, shadows=True, **p):
        """A node drawing the procedural `shape` (its numbers `p`) in the folder's `material`."""
        renderer = {"type": "MeshRenderer", "mesh": mesh(shape, **p), "materials": [self.mat(material)]}
        if not shadows:
            renderer["isCastShadows"] = False
        o = {"name": name, "position": [r(v) for v in position], "components": [renderer]}
        if rotation is not None:
            o["rotation"] = [r(v) for v in rotation]
        if scale is not None:
            o["scale"] = [r(v) for v in scale]
        return o

    def particles(self, name, material, main, emission, shape, colors, render=None, position=(0, 0, 0)):
        """A node with a particle system coloured over its life by `colors`, drawn
        with the folder's fx material `material` (billboards unless `render` says)."""
        ps = {"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape,
              "colorOverLifetime": {"isEnabled": True, "color": colors}}
        renderer = {"type": "ParticleSystemRenderer", "materials": [self.mat("fx/" + material)]}
        renderer.update(render or {"renderMode": 0})
        return {"name": name, "position": [r(v) for v in position], "components": [ps, renderer]}


def node(name, components, children=None, active=True, rotation=None):
    """A scene node; only what differs from a node's defaults is written."""
    n = {"name": name}
    if not active:
        n["active"] = False
    if rotation:
        n["rotation"] = rotation
    n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=WHITE, hit=False, sliced=False, **extra):
    """A UI image; `hit` takes touches, `sliced` stretches the sprite's middle only."""
    c = {"type": "Image", "color": color, "raycastTarget": hit}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = 1
    c.update(extra)
    return c


def text(value, size, color=WHITE, alignment=4):
    """A caption that lets touches through; alignment 4 is centred."""
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
            "raycastTarget": False}
