#!/usr/bin/env python3
"""Writes tests/engine/ui/fixtures/flex/*.json: flex layouts as a browser lays them out.

Run from anywhere: python3 tools/gen_flex_fixtures.py [--chromium PATH]. It needs Debian's
`chromium` (headless) at authoring time only; the tests replay the committed files, and neither
the build nor the tests need a browser.

Each file holds trees in the toolkit's layout format (`<UI style="...">` with `VisualElement`
children, styles inline) with the size the root is laid out at and the border box of every
element below the root, in document order, relative to its parent's border box, as chromium
measures them with getBoundingClientRect. The same style text goes to the browser on <div>s,
under one sheet that makes the browser's defaults the toolkit's: border-box sizes, column flex
containers, positioned boxes, `min-width/min-height: 0` (the toolkit has no content-based
automatic minimum) and `align-content: flex-start` (it has no align-content).

- random-N.json: trees from a seeded generator over the toolkit's whole flex subset (depth 1-4,
  1-6 children a box; every direction and wrap; justify-content, align-items, align-self; grow and
  shrink of 0, fractions and integers; basis auto, 0, px and %; px and % sizes with min/max; px,
  % and auto margins; padding; integer borders; absolute and relative offsets). No text: leaves
  are empty boxes, mostly of a set size.
- named.json: hand-written trees, each the smallest that shows one behaviour random trees
  found wrong once.

The trees depend only on the seeds below, so a run writes the same trees every time; the boxes
depend on the browser's version, which the files name.
"""
import argparse
import html
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT_DIR = os.path.join(ROOT, "tests", "engine", "ui", "fixtures", "flex")

RANDOM_FILES = 4          # random-0.json .. random-3.json
TREES_PER_FILE = 750
MAX_ELEMENTS = 30         # below the root, per tree

BROWSER_SHEET = """
* { box-sizing: border-box; }
body { margin: 0; }
div { display: flex; flex-direction: column; position: relative; min-width: 0; min-height: 0;
      align-content: flex-start; border: 0 solid; }
"""

# --- random trees --------------------------------------------------------------------------


def num(v):
    """A CSS number without a trailing .0 (221.25, 30)."""
    return ("%.4f" % v).rstrip("0").rstrip(".")


def px(rng, lo, hi):
    """Pixels in [lo, hi]: whole most of the time, else in quarters."""
    if rng.random() < 0.6:
        return rng.randint(lo, hi)
    return rng.randint(lo * 4, hi * 4) / 4


def length(rng, lo, hi, percent=0.3):
    if rng.random() < percent:
        return "%d%%" % rng.randint(0, 100)
    return num(px(rng, lo, hi)) + "px"


FACTORS = [0, 0, 0.25, 0.5, 0.75, 1, 1, 2, 3]
DIRECTIONS = ["row", "row-reverse", "column", "column-reverse"]
WRAPS = ["nowrap", "wrap", "wrap-reverse"]
JUSTIFY = ["flex-start", "center", "flex-end", "space-between", "space-around", "space-evenly"]
ALIGN_ITEMS = ["flex-start", "center", "flex-end", "stretch"]
ALIGN_SELF = ["auto", "flex-start", "center", "flex-end", "stretch"]
SIDES = ["left", "top", "right", "bottom"]


def container_style(rng, decl):
    if rng.random() < 0.6:
        decl.append(("flex-direction", rng.choice(DIRECTIONS)))
    if rng.random() < 0.35:
        decl.append(("flex-wrap", rng.choice(WRAPS)))
    if rng.random() < 0.35:
        decl.append(("justify-content", rng.choice(JUSTIFY)))
    if rng.random() < 0.35:
        decl.append(("align-items", rng.choice(ALIGN_ITEMS)))


def box_style(rng, decl):
    for side in SIDES:
        if rng.random() < 0.15:
            decl.append(("padding-" + side, num(px(rng, 0, 20)) + "px"))
    for side in SIDES:
        if rng.random() < 0.12:
            decl.append(("border-%s-width" % side, "%dpx" % rng.randint(1, 6)))


def item_style(rng, leaf):
    decl = []
    absolute = rng.random() < 0.12
    if absolute:
        decl.append(("position", "absolute"))
        for side in SIDES:
            if rng.random() < 0.45:
                decl.append((side, length(rng, -10, 60, 0.25)))
    elif rng.random() < 0.1:
        decl.append((rng.choice(["left", "right"]), num(px(rng, -20, 20)) + "px"))
        decl.append((rng.choice(["top", "bottom"]), num(px(rng, -20, 20)) + "px"))
    if rng.random() < 0.3:
        decl.append(("align-self", rng.choice(ALIGN_SELF)))
    if rng.random() < 0.3:
        decl.append(("flex-grow", num(rng.choice(FACTORS))))
    if rng.random() < 0.3:
        decl.append(("flex-shrink", num(rng.choice(FACTORS))))
    if rng.random() < 0.3:
        decl.append(("flex-basis", rng.choice(["auto", "0px", length(rng, 0, 150, 0.4)])))
    sized = 0.75 if leaf else 0.3
    for prop in ("width", "height"):
        if rng.random() < sized:
            decl.append((prop, length(rng, 0, 150, 0.25)))
    for prop in ("min-width", "min-height", "max-width", "max-height"):
        if rng.random() < 0.1:
            decl.append((prop, length(rng, 0, 150, 0.35)))
    for side in SIDES:
        r = rng.random()
        if r < 0.06:
            decl.append(("margin-" + side, "auto"))
        elif r < 0.16:
            decl.append(("margin-" + side, length(rng, -10, 20, 0.3)))
    box_style(rng, decl)
    return decl


def random_tree(rng):
    """(root size, root declarations, children); a child is (declarations, children)."""
    size = [100, 100] if rng.random() < 0.6 else [rng.randint(20, 60) * 5, rng.randint(20, 60) * 5]
    root = []
    container_style(rng, root)
    box_style(rng, root)
    depth = rng.randint(1, 4)
    budget = [MAX_ELEMENTS]

    def children(level):
        out = []
        for _ in range(rng.randint(1, 6)):
            if budget[0] <= 0:
                break
            budget[0] -= 1
            inner = level < depth and rng.random() < 0.55
            decl = item_style(rng, not inner)
            kids = []
            if inner:
                container_style(rng, decl)
                kids = children(level + 1)
            out.append((decl, kids))
        return out

    return size, root, children(1)


# --- hand-written trees ----------------------------------------------------------------------


def parse_decl(text):
    out = []
    for part in text.split(";"):
        if part.strip():
            name, value = part.split(":", 1)
            out.append((name.strip(), value.strip()))
    return out


def T(style, *kids):
    return (parse_decl(style), list(kids))


NAMED = [
    ("shrinking weighs each item by its content-box base size",
     [100, 100], "flex-direction: row",
     [T("width: 221.25px"), T("width: 30px; border-left-width: 5px")]),
    ("a flex base size is never below the padding and borders",
     [100, 100], "flex-direction: row",
     [T("flex-grow: 0.5; flex-basis: 0px; padding-right: 5px")]),
    ("a percentage basis against a content-sized main size sizes by content",
     [100, 100], "",
     [T("", T("height: 217px; flex-basis: 62%"))]),
    ("a percentage of a content-sized height counts as none",
     [100, 100], "flex-direction: row",
     [T("margin-bottom: auto", T("height: 62px; max-height: 12%"))]),
    ("a percentage of an absolute box's content-sized height counts as none",
     [100, 100], "",
     [T("position: absolute; width: 50px", T("height: 62px; max-height: 12%"))]),
    ("a flexed column item's fit-content width is measured again at its flexed height",
     [100, 100], "",
     [T("flex-wrap: wrap-reverse; align-self: flex-start",
        T("width: 63px; height: 58px"), T("height: 46px; padding-right: 13px"))]),
    ("a row's content width sums its items' max-content widths, not their bases",
     [100, 100], "",
     [T("flex-direction: row-reverse; align-self: flex-start", T("flex-basis: 127.25px")),
      T("flex-direction: row; align-self: flex-start", T("width: 39px; flex-grow: 3; flex-basis: 0px"))]),
    ("a min-content width is never below the padding and borders",
     [100, 100], "",
     [T("align-self: flex-start; margin-left: 90px", T("width: 13px; padding-right: 14px"))]),
    ("an absolute box with both vertical insets sizes to content and aligns between them",
     [100, 100], "",
     [T("align-self: flex-end; position: absolute; top: 18.5px; bottom: 42px")]),
    # Behaviours the random trees showed next to those.
    ("an item whose cross size is a percentage of an indefinite size is not stretched",
     [100, 100], "flex-direction: row; align-items: flex-end",
     [T("min-height: 102px; flex-grow: 1; flex-direction: row; flex-wrap: wrap",
        T("height: 102px; width: 30px"), T("height: 23%"))]),
    ("a wrapping column of content height breaks at its max-height and is as tall as its tallest line",
     [200, 105], "",
     [T("", T("max-height: 86px; flex-wrap: wrap-reverse", T("height: 64px"), T("height: 55px")))]),
    ("a wrapping row is never narrower than its widest item",
     [100, 100], "",
     [T("align-items: center",
        T("flex-direction: row-reverse; flex-wrap: wrap-reverse", T("margin-right: -1px"), T("width: 68px"))),
      T("flex-direction: row; flex-wrap: wrap; align-self: flex-start", T("flex-basis: 0px; width: 72px"))]),
    ("an item that cannot grow counts no wider than its definite basis in a row of content width",
     [100, 100], "",
     [T("flex-direction: row; align-self: flex-start",
        T("flex-grow: 1; flex-basis: 0px; width: 39px"), T("flex-basis: 10px; width: 79px"))]),
    ("an absolute box between offsets that cross has no room between them",
     [100, 100], "padding-left: 17.75px",
     [T("", T("position: absolute; left: 43px; right: 48px; margin-left: -10px"),
        T("position: absolute; top: 60px; bottom: 60px; margin-top: auto; height: 6px; width: 5px"))]),
    ("two auto margins centre an absolute box of its own size between its offsets",
     [100, 100], "",
     [T("position: absolute; top: 10px; bottom: 20px; left: 10px; right: 20px; width: 6px; height: 6px; margin: auto")]),
    ("an absolute box without horizontal offsets fits the room from its static place",
     [100, 100], "align-items: center",
     [T("padding-right: 7px; align-items: center",
        T("position: absolute; top: 38px; bottom: 37px; flex-wrap: wrap-reverse",
          T("width: 117px; height: 51px"), T("min-width: 106.5px")),
        T("", T("width: 145px")))]),
    ("a clamp by a fraction of a unit does not stop the others from filling the line",
     [100, 100], "",
     [T("border-top-width: 1px"),
      T("height: 96px",
        T("flex-basis: 83.75px", T("flex-basis: 23%"), T("flex-shrink: 0.75; height: 106px")),
        T("padding-bottom: 18px", T("height: 143px")), T("min-height: 23px")),
      T("height: 134px")]),
    ("a stretched item's height is definite in a row of content height",
     [100, 100], "flex-direction: row",
     [T("margin-bottom: auto; width: 50px",
        T("flex-direction: row", T("width: 10px", T("height: 50%; width: 5px")), T("height: 40px; width: 10px")))]),
    ("a wrapping column shrunk where its height is not definite is as wide as its content",
     [200, 255], "flex-direction: row",
     [T("align-self: center; max-height: 98px; flex-wrap: wrap-reverse",
        T("flex-wrap: wrap", T("height: 100.75px; padding-left: 10.25px"), T("min-width: 13px")))]),
]

# --- output ----------------------------------------------------------------------------------


def style_text(decl):
    return "; ".join("%s: %s" % d for d in decl)


def toolkit_xml(root, kids):
    def el(node):
        decl, sub = node
        attr = ' style="%s"' % html.escape(style_text(decl)) if decl else ""
        if not sub:
            return "<Element%s/>" % attr
        return "<Element%s>%s</Element>" % (attr, "".join(el(k) for k in sub))

    attr = ' style="%s"' % html.escape(style_text(root)) if root else ""
    return "<UI%s>%s</UI>" % (attr, "".join(el(k) for k in kids))


def browser_html(size, root, kids):
    def el(node):
        decl, sub = node
        return '<div style="%s">%s</div>' % (html.escape(style_text(decl)), "".join(el(k) for k in sub))

    root_decl = [("width", "%dpx" % size[0]), ("height", "%dpx" % size[1])] + root
    return '<div class="root" style="%s">%s</div>' % (html.escape(style_text(root_decl)), "".join(el(k) for k in kids))


MEASURE = """
<script>
const trees = [];
for (const root of document.querySelectorAll('body > div.root')) {
  const boxes = [];
  for (const el of root.querySelectorAll('div')) {
    const r = el.getBoundingClientRect(), p = el.parentElement.getBoundingClientRect();
    boxes.push([r.left - p.left, r.top - p.top, r.width, r.height]);
  }
  trees.push(boxes);
}
document.getElementById('out').textContent = JSON.stringify(trees);
</script>
"""


def chromium_command(chromium, profile, page):
    cmd = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        cmd.append("--no-sandbox")   # chromium refuses to start its sandbox as root
    return cmd + ["--dump-dom", "file://" + page]


def measure(chromium, trees):
    """The browser's boxes of each (size, root, kids) tree."""
    body = "".join(browser_html(*t) for t in trees)
    page_text = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>%s</style></head><body>%s"
                 "<pre id=\"out\"></pre>%s</body></html>" % (BROWSER_SHEET, body, MEASURE))
    work = tempfile.mkdtemp(prefix="flex-fixtures-")
    try:
        page = os.path.join(work, "trees.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(page_text)
        profile = os.path.join(work, "profile")   # a fresh profile every run
        dom = subprocess.run(chromium_command(chromium, profile, page), check=True, capture_output=True,
                             text=True).stdout
    finally:
        shutil.rmtree(work, ignore_errors=True)
    found = re.search(r'<pre id="out">(.*?)</pre>', dom, re.S)
    if not found or not found.group(1):
        sys.exit("chromium gave no measurements")
    boxes = json.loads(html.unescape(found.group(1)))
    if len(boxes) != len(trees):
        sys.exit("chromium measured %d trees of %d" % (len(boxes), len(trees)))
    return boxes


def browser_version(chromium):
    out = subprocess.run([chromium, "--version"], check=True, capture_output=True, text=True).stdout
    found = re.search(r"\d+(\.\d+)+", out)
    return "chromium " + (found.group(0) if found else out.strip())


def write(path, version, named, trees, boxes):
    entries = []
    for (name, (size, root, kids)), b in zip(zip(named, trees), boxes):
        rounded = [[round(v, 4) for v in box] for box in b]
        entries.append({"name": name, "size": size, "xml": toolkit_xml(root, kids), "boxes": rounded})
    lines = ['{"browser": %s,' % json.dumps(version), ' "trees": [']
    lines.append(",\n".join("  " + json.dumps(e, separators=(",", ":")) for e in entries))
    lines.append(" ]}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    args = parser.parse_args()
    version = browser_version(args.chromium)
    os.makedirs(OUT_DIR, exist_ok=True)

    named = [n for n, *_ in NAMED]
    trees = [(size, parse_decl(root), kids) for _, size, root, kids in NAMED]
    write(os.path.join(OUT_DIR, "named.json"), version, named, trees, measure(args.chromium, trees))

    for n in range(RANDOM_FILES):
        rng = random.Random("flex-random-%d" % n)
        trees = [random_tree(rng) for _ in range(TREES_PER_FILE)]
        names = ["random-%d #%d" % (n, i) for i in range(len(trees))]
        write(os.path.join(OUT_DIR, "random-%d.json" % n), version, names, trees, measure(args.chromium, trees))
    print("wrote", OUT_DIR)


if __name__ == "__main__":
    main()
