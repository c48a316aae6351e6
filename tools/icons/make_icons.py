#!/usr/bin/env python3
"""Writes the icons of the palette and the output dialog: one small SVG per resource ID into the resource
folder's icons/ and their list (icons.toml). Pictures that follow the plotter
axis and the rotation come in eight families (resource base + picture
number); each family turns the same drawing to the way the job lies.

    tools/icons/make_icons.py plugin/resources/KorvelixPlugin.resources
"""
import os
import sys

# Family base: (name prefix, name suffix, quarter turns of the drawing).
FAMILIES = {
    16000: ("si_XP_", "_90", 0), 19000: ("si_XP_", "_0", 1),
    18000: ("si_FY_", "_90", 2), 17000: ("si_FY_", "_0", 3),
    27000: ("si_FY_", "_0", 0), 28000: ("si_FY_", "_90", 1),
    26000: ("si_XP_", "_0", 2), 29000: ("si_XP_", "_90", 3),
}

HI = 'fill="#3d78d8"'
LINE = 'stroke="#202020" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round"'
INK = LINE + ' fill="none"'


def arrow_h(y, x0=2, x1=14):
    return (f'<path {INK} d="M{x0},{y} H{x1} M{x0+2},{y-2} L{x0},{y} L{x0+2},{y+2} '
            f'M{x1-2},{y-2} L{x1},{y} L{x1-2},{y+2}"/>')


def arrow_v(x, y0=2, y1=14):
    return (f'<path {INK} d="M{x},{y0} V{y1} M{x-2},{y0+2} L{x},{y0} L{x+2},{y0+2} '
            f'M{x-2},{y1-2} L{x},{y1} L{x+2},{y1-2}"/>')


def rect(x, y, w, h, extra=INK):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" {extra}/>'


def selected(body):
    return f'<rect x="0.5" y="0.5" width="15" height="15" rx="2" fill="#bcd2f5"/>' + body


def corner():  # the origin corner
    return f'<path {INK} d="M2,4 V14 H12"/>'


def frame_mode(n, margin=False):
    dash = ' stroke-dasharray="2,1"' if margin else ''
    body = f'<rect x="2.5" y="2.5" width="11" height="11" {INK}{dash}/>'
    marks = {1: '<path stroke="#202020" d="M8,5 V11"/>',
             2: '<path stroke="#202020" d="M5,8 H11 M8,5 V11"/>',
             3: '<path stroke="#202020" d="M5,5 L11,11 M11,5 L5,11"/>'}
    return body + marks[n]


def side(which, margin=False):
    dash = ' stroke-dasharray="2,1"' if margin else ''
    body = f'<rect x="3.5" y="3.5" width="9" height="9" {INK}{dash}/>'
    lines = {"L": "M3.5,3 V13", "R": "M12.5,3 V13", "T": "M3,3.5 H13", "B": "M3,12.5 H13",
             "WI": "M3.5,3 V13 M12.5,3 V13", "HI": "M3,3.5 H13 M3,12.5 H13",
             "ALL": "M3.5,3.5 H12.5 V12.5 H3.5 Z"}
    return body + f'<path stroke="#3d78d8" stroke-width="2.2" fill="none" d="{lines[which]}"/>'


def axes(sel=False):
    body = (f'<path {INK} d="M3,13 H14 M12,11 L14,13 L12,15 M3,13 V2 M1,4 L3,2 L5,4"/>'
            '<circle cx="3" cy="13" r="1.6" fill="#d83d3d"/>')
    return selected(body) if sel else body


# Picture number in a family: (stem, drawing).
FAMILY_PICTURES = {
    0: ("INVERT_XY", rect(4.5, 2.5, 7, 11)),
    1: ("L_PROJ", rect(2.5, 5.5, 11, 5, 'fill="#e0e0e0" stroke="#808080"') + arrow_h(8)),
    2: ("H_PROJ", rect(5.5, 2.5, 5, 11, 'fill="#e0e0e0" stroke="#808080"') + arrow_v(8)),
    3: ("LH_SCALE", rect(2.5, 8.5, 5, 5) + rect(2.5, 2.5, 11, 11) + f'<path {INK} d="M7,9 L12,4"/>'),
    4: ("L_SCALE", rect(2.5, 5.5, 4, 5) + rect(2.5, 4.5, 11, 7) + f'<path {INK} d="M7,8 H12 M10,6 L12,8 L10,10"/>'),
    5: ("H_SCALE", rect(5.5, 9.5, 5, 4) + rect(4.5, 2.5, 7, 11) + f'<path {INK} d="M8,9 V4 M6,6 L8,4 L10,6"/>'),
    6: ("COPY", rect(2.5, 2.5, 7, 7) + rect(6.5, 6.5, 7, 7, 'fill="#ffffff" ' + LINE)),
    7: ("H_SPACE", corner() + arrow_v(8, 4, 12)),
    8: ("L_SPACE", corner() + arrow_h(9, 4, 12)),
    9: ("INVERT_XYselected", selected(rect(4.5, 2.5, 7, 11))),
    # The panels plotted one after the other, along the feed.
    10: ("PAN_FLOW", rect(1.5, 4.5, 6, 7) + rect(8.5, 4.5, 6, 7) + f'<path {INK} d="M4,8 H12 M10,6 L12,8 L10,10"/>'),
    11: ("OVERLAP", rect(1.5, 4.5, 8, 8) + rect(6.5, 4.5, 8, 8) + rect(6.5, 4.5, 3, 8, 'fill="#3d78d8"')),
    12: ("MAXCOPY2_Y", ''.join(rect(5.5, 1.5 + 5 * k, 5, 4) for k in range(3))),
    13: ("MAXCOPY2_X", ''.join(rect(1.5 + 5 * k, 5.5, 4, 5) for k in range(3))),
    14: ("TILE_X", ''.join(rect(1.5 + 5 * k, 4.5, 4, 7) for k in range(3))),
    15: ("TILE_Y", ''.join(rect(4.5, 1.5 + 5 * k, 7, 4) for k in range(3))),
    16: ("TILE", ''.join(rect(2.5 + 6 * i, 2.5 + 6 * j, 5, 5) for i in range(2) for j in range(2))),
    17: ("MAXCOPY", ''.join(f'<circle cx="{3 + 5 * i}" cy="{3 + 5 * j}" r="1.5" fill="#202020"/>'
                            for i in range(3) for j in range(3))),
    18: ("AXIS", axes()),
    19: ("AXIS_OK", axes(True)),
    20: ("L_PAN", rect(1.5, 4.5, 13, 7, 'fill="#f4f0d8" stroke="#808080"') + arrow_h(8)),
    21: ("H_PAN", rect(4.5, 1.5, 7, 13, 'fill="#f4f0d8" stroke="#808080"') + arrow_v(8)),
    # Copies of a whole panel.
    22: ("COPY_PAN", rect(1.5, 3.5, 9, 9, 'fill="#f4f0d8" stroke="#808080"') + rect(5.5, 5.5, 9, 9, 'fill="#f4f0d8" ' + LINE)),
    23: ("siMARGIN_MODE3", frame_mode(3, True)),
    24: ("siMARGIN_MODE3selected", selected(frame_mode(3, True))),
    25: ("siMARGIN_MODE2", frame_mode(2, True)),
    26: ("siMARGIN_MODE2selected", selected(frame_mode(2, True))),
    27: ("siMARGIN_MODE1", frame_mode(1, True)),
    28: ("siMARGIN_MODE1selected", selected(frame_mode(1, True))),
    29: ("siMARGIN_WI", side("ALL", True)),
    30: ("siMARGIN_WI", side("HI", True)),
    31: ("siMARGIN_WI", side("WI", True)),
    32: ("siMARGIN_WI", side("L", True)),
    33: ("siMARGIN_WI", side("R", True)),
    34: ("siMARGIN_WI", side("B", True)),
    35: ("siMARGIN_WI", side("T", True)),
}


# The tile section's panel pictures (20, 21) and tile rows (14, 15) show the
# plotter's sides where the project pictures put them, whatever the family
# turns the job: its x axis (the length it feeds) upright, its y axis across.
# By tile family: the side the first panel field and the first tile count
# show, and the panel picture beside that field.
TILE_FIRST = {16000: ("y", 21), 19000: ("x", 20), 18000: ("y", 20), 17000: ("x", 21),
              27000: ("x", 21), 28000: ("y", 20), 29000: ("x", 20), 26000: ("y", 21)}
# The copy grid's rows (12, 13) count the copies along the panel's sides, so
# they lie as the panel pictures beside the same sides do. By project family:
# the side the first copy count shows (its panel field's side; the families
# of orientation 3 stand at the other rotation in the tile section) and the
# picture drawn beside it.
COPY_FIRST = {16000: ("y", 12), 19000: ("x", 13), 18000: ("y", 13), 17000: ("x", 12),
              27000: ("x", 12), 28000: ("y", 13), 26000: ("x", 12), 29000: ("y", 13)}
# The margin's mode and side pictures (23 to 35) mark the drawing's sides, as
# the frame's pictures beside the same fields do: they do not turn.
MARGIN_PICTURES = range(23, 36)


def family_turns(base, number, turns):
    """Quarter turns of picture `number` in the family at `base`."""
    if number in MARGIN_PICTURES:
        return 0
    if number in (12, 13, 14, 15, 20, 21):
        if number in (12, 13):
            first_side, first_picture = COPY_FIRST[base]
        else:
            first_side, first_picture = TILE_FIRST[base]
        first = number == 14 or number == first_picture
        side = first_side if first else ("x" if first_side == "y" else "y")
        # Drawn lying: the copy row, the tile row, the length panel.
        lying = number in (13, 14, 20)
        return int((side == "x") == lying)
    return turns


def triangle(open_):
    d = "M3,5 L13,5 L8,11 Z" if open_ else "M5,3 L11,8 L5,13 Z"
    return f'<path fill="#404040" d="{d}"/>'


def chain(keep):
    a = f'<rect x="1.5" y="5.5" width="7" height="5" rx="2.5" {INK}/>'
    b = f'<rect x="7.5" y="5.5" width="7" height="5" rx="2.5" {INK}/>'
    if keep:
        return a + b
    return (f'<rect x="0.5" y="5.5" width="6" height="5" rx="2.5" {INK}/>'
            f'<rect x="9.5" y="5.5" width="6" height="5" rx="2.5" {INK}/>')


def tool(body, sel=False):
    return selected(body) if sel else body


PEN = f'<path {INK} d="M4,13 L11,6 L13,8 L6,15 Z M4,13 L3,14"/>'
CUTTER = f'<path {INK} d="M8,2 V10 M6,10 H10 L8,14 Z"/>'
MILLING = f'<path {INK} d="M6,2 H10 V9 L8,14 L6,9 Z M6,5 L10,7 M6,8 L10,10"/>'
ROLL = f'<circle cx="8" cy="9" r="4" {INK}/><path {INK} d="M8,2 V5"/>'
DIP = f'<path {INK} d="M8,2 V8 M5,8 H11 L9,14 H7 Z"/>'
INKPEN = f'<path {INK} d="M6,2 H10 V10 L8,14 L6,10 Z"/><circle cx="8" cy="6" r="1.2" fill="#3d78d8"/>'
STEPS = f'<path {INK} d="M2,13 H6 V9 H10 V5 H14"/>'
GROW = f'<text x="2" y="12" font-size="8" font-family="sans-serif" fill="#202020">1</text>' + \
    f'<path {INK} d="M8,11 H14 M12,9 L14,11 L12,13"/>'
REVERSE = f'<text x="9" y="12" font-size="8" font-family="sans-serif" fill="#202020">1</text>' + \
    f'<path {INK} d="M8,11 H2 M4,9 L2,11 L4,13"/>'

FIXED = {
    # The output dialog's tools, chosen and not.
    20000: ("si_CUTTER_OK_ICON", tool(CUTTER, True)),
    20001: ("si_PEN_OK_ICON", tool(PEN, True)),
    20003: ("si_CUTTER_ICON", tool(CUTTER)),
    20004: ("si_PEN_ICON", tool(PEN)),
    20006: ("si_INKPEN_OK_ICON", tool(INKPEN, True)),
    20007: ("si_INKPEN_ICON", tool(INKPEN)),
    20008: ("si_MILLING_OK_ICON", tool(MILLING, True)),
    20009: ("si_MILLING_ICON", tool(MILLING)),
    20010: ("si_ROLL_OK_ICON", tool(ROLL, True)),
    20011: ("si_ROLL_ICON", tool(ROLL)),
    20012: ("si_DiP_OK_ICON", tool(DIP, True)),
    20013: ("si_DiP_ICON", tool(DIP)),
    20033: ("STEPS", STEPS),
    20036: ("TOOL REVERSE", REVERSE),
    20037: ("TOOL GROW", GROW),
    20038: ("TOOL REVERSE SELECTED", selected(REVERSE)),
    20039: ("TOOL GROW SELECTED", selected(GROW)),
    20019: ("si_PL_AXE_0_ICON", axes()),
    20020: ("si_PL_AXE_0_OK_ICON", axes(True)),
    20021: ("si_PL_AXE_90_ICON", axes()),
    20022: ("si_PL_AXE_90_OK_ICON", axes(True)),
    20027: ("si_FORGET_PROPORTIONS", chain(False)),
    20028: ("si_KEEP_PROPORTIONS", chain(True)),
    20034: ("si_OPEN_VIEW", triangle(True)),
    20035: ("si_CLOSED_VIEW", triangle(False)),
    20040: ("siFRAME_MODE3", frame_mode(3)),
    20041: ("siFRAME_MODE3selected", selected(frame_mode(3))),
    20042: ("siFRAME_MODE2", frame_mode(2)),
    20043: ("siFRAME_MODE2selected", selected(frame_mode(2))),
    20044: ("siFRAME_MODE1", frame_mode(1)),
    20045: ("siFRAME_MODE1selected", selected(frame_mode(1))),
    20046: ("siFRAME", side("ALL")),
    20047: ("siFRAME_WI", side("WI")),
    20048: ("siFRAME_HI", side("HI")),
    20049: ("siFRAME_L", side("L")),
    20050: ("siFRAME_R", side("R")),
    20051: ("siFRAME_B", side("B")),
    20052: ("siFRAME_T", side("T")),
    # The registration section's tool test: a square with a triangle cut inside.
    20053: ("siTOOL_TEST", rect(2.5, 2.5, 11, 11) + f'<path {INK} d="M5,11 L8,5 L11,11 Z"/>'),
}


# The tool-head section: arrow pads by step (one to four chevrons) and
# blocked forms (a red bar where the point cannot go further), step buttons,
# the pad centre, the activators, the pad-clear and send buttons.
RED = 'stroke="#d83d3d" stroke-width="1.6" stroke-linecap="round"'
PAD = {1: (-1, 1), 2: (0, 1), 3: (1, 1), 4: (-1, 0), 6: (1, 0), 7: (-1, -1), 8: (0, -1), 9: (1, -1)}


def pad_arrow(d, chevrons, block=None):
    h, v = PAD[d]
    n = (h * h + v * v) ** 0.5
    ux, uy = h / n, -v / n  # SVG y grows downwards
    tip = (8 + 6 * ux, 8 + 6 * uy)
    body = f'<path {INK} d="M{8 - 5 * ux:.2f},{8 - 5 * uy:.2f} L{tip[0]:.2f},{tip[1]:.2f}"/>'
    for k in range(chevrons):
        cx, cy = tip[0] - 2.6 * k * ux, tip[1] - 2.6 * k * uy
        px, py = -uy, ux
        body += (f'<path {INK} d="M{cx - 2.5 * ux + 2.5 * px:.2f},{cy - 2.5 * uy + 2.5 * py:.2f} '
                 f'L{cx:.2f},{cy:.2f} L{cx - 2.5 * ux - 2.5 * px:.2f},{cy - 2.5 * uy - 2.5 * py:.2f}"/>')
    def fit(c):
        return min(max(c, 1.0), 15.0)
    bx, by = 8 + 6.5 * ux, 8 + 6.5 * uy
    if block == "full":
        body += (f'<path {RED} d="M{fit(bx - 3.5 * uy):.2f},{fit(by + 3.5 * ux):.2f} '
                 f'L{fit(bx + 3.5 * uy):.2f},{fit(by - 3.5 * ux):.2f}"/>')
    elif block == "h":  # the sideways part of the move is blocked
        body += f'<path {RED} d="M{fit(bx):.2f},{fit(by - 3.5):.2f} V{fit(by + 3.5):.2f}"/>'
    elif block == "v":  # the up or down part is blocked
        body += f'<path {RED} d="M{fit(bx - 3.5):.2f},{fit(by):.2f} H{fit(bx + 3.5):.2f}"/>'
    return body


def label(text, size=7):
    return (f'<text x="8" y="11" font-size="{size}" font-family="sans-serif" text-anchor="middle" '
            f'fill="#202020">{text}</text>')


def pad_grid(mark):
    cells = ''.join(rect(2.5 + 4 * i, 2.5 + 4 * j, 3, 3) for i in range(3) for j in range(3))
    return cells + mark


TOOLHEAD = {
    20068: ("siMoveTOOL_Xor_ICON", f'<circle cx="8" cy="8" r="4.5" {INK}/><path {INK} d="M8,2 V14 M2,8 H14"/>'),
    22068: ("sikADMPLT_TH_ActionSpeed_Activator_ICON",
            f'<circle cx="8" cy="8" r="5" {INK}/><circle cx="8" cy="8" r="1.8" {HI}/>'),
    22011: ("si_FY_H_ToolHead_SPACE_0", pad_grid(f'<path {RED} d="M3,3 L13,13 M13,3 L3,13"/>')),
    22014: ("si_FY_H_ToolHead_SPACE_0", pad_grid(f'<path {RED} d="M3,13 L13,3"/>')),
    22012: ("si_FY_H_ToolHead_Write_0", rect(4.5, 1.5, 7, 6) + f'<path {INK} d="M8,8 V14 M5,11 L8,14 L11,11"/>'),
    22013: ("si_FY_H_ToolHead_Write_0", rect(4.5, 8.5, 7, 6) + f'<path {INK} d="M8,8 V2 M5,5 L8,2 L11,5"/>'),
}
for k, text in enumerate(["1", "5", "10", "100"], 1):
    size = 7 if len(text) < 3 else 5.5
    TOOLHEAD[20088 + k] = (f"siMoveTool_S{k}_ICON", label(text, size))
    TOOLHEAD[21088 + k] = (f"siMoveTool_S{k}_Selected_ICON", selected(label(text, size)))
ARROW_NAMES = {1: "siMoveTool1_ICON", 2: "siMoveTool2_ICON", 3: "siMoveTool1_ICON", 4: "siMoveTool4_ICON",
               6: "siMoveTool4_ICON", 7: "siMoveTool1_ICON", 8: "siMoveTool8_ICON", 9: "siMoveTool1_ICON"}
# Resource IDs of each direction: step 1, 2, 3, 4, blocked, sideways part
# blocked, up-or-down part blocked.
ARROW_IDS = {1: (22064, 20064, 20084, 20074, 23064, 23069, 23073),
             2: (22060, 20060, 20080, 20070, 23060, None, None),
             3: (22067, 20067, 20087, 20077, 23067, 23072, 23076),
             4: (22061, 20061, 20081, 20071, 23061, None, None),
             6: (22063, 20063, 20083, 20073, 23063, None, None),
             7: (22065, 20065, 20085, 20075, 23065, 23074, 23070),
             8: (22062, 20062, 20082, 20072, 23062, None, None),
             9: (22066, 20066, 20086, 20076, 23066, 23075, 23071)}
for d, ids in ARROW_IDS.items():
    for step in range(4):
        TOOLHEAD[ids[step]] = (ARROW_NAMES[d], pad_arrow(d, step + 1))
    TOOLHEAD[ids[4]] = (ARROW_NAMES[d], pad_arrow(d, 1, "full"))
    if ids[5]:
        TOOLHEAD[ids[5]] = (ARROW_NAMES[d], pad_arrow(d, 1, "h"))
        TOOLHEAD[ids[6]] = (ARROW_NAMES[d], pad_arrow(d, 1, "v"))

# Pictures larger than an icon, each at its own size: the message dialog's
# cutting plotter with a letter and a star cut into its vinyl.
CUT = 'fill="none" stroke="#3d78d8" stroke-width="1.6" stroke-linejoin="round"'
PLOTTER = (
    '<path d="M52,62 H186 L200,132 H38 Z" fill="#f4f0d8" stroke="#808080"/>'
    f'<path {CUT} d="M78,78 V120 M108,78 L78,104 M88,95 L110,120"/>'
    f'<path {CUT} d="M150.0,78.0 L155.3,92.7 L170.9,93.2 L158.6,102.8 L162.9,117.8 L150.0,109.0 L137.1,117.8 L141.4,102.8 L129.1,93.2 L144.7,92.7 Z"/>'
    '<path d="M44,62 L34,146 M194,62 L204,146 M26,146 H48 M190,146 H212" stroke="#404040" '
    'stroke-width="3" stroke-linecap="round" fill="none"/>'
    '<rect x="20" y="34" width="198" height="28" rx="6" fill="#d8d8d8" stroke="#404040" stroke-width="1.5"/>'
    '<rect x="12" y="28" width="26" height="40" rx="5" fill="#9a9a9a" stroke="#404040" stroke-width="1.5"/>'
    '<rect x="200" y="28" width="26" height="40" rx="5" fill="#9a9a9a" stroke="#404040" stroke-width="1.5"/>'
    '<path d="M38,48 H200" stroke="#707070" stroke-width="2"/>'
    '<rect x="134" y="38" width="22" height="26" rx="3" fill="#3d78d8" stroke="#203f70" stroke-width="1.5"/>'
    '<path d="M145,64 V72 L142,76 H148 Z" fill="#202020"/>'
    '<circle cx="25" cy="40" r="3" fill="#5ac85a" stroke="#306030"/>'
)
PICTURES = {
    11278: ("QVR_MESSAGE_PICT", 238, 154, PLOTTER),
}


def svg(body, turns=0):
    turn = f' transform="rotate({90 * turns} 8 8)"' if turns else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
            f'<g{turn}>{body}</g></svg>\n')


def main(folder):
    icons = os.path.join(folder, "icons")
    os.makedirs(icons, exist_ok=True)
    names = {}
    for base, (prefix, suffix, turns) in FAMILIES.items():
        for number, (stem, body) in FAMILY_PICTURES.items():
            name = stem if stem.startswith("si") and not stem.startswith("si_") else prefix + stem + suffix
            names[base + number] = name
            with open(os.path.join(icons, f"{base + number}.svg"), "w") as f:
                f.write(svg(body, family_turns(base, number, turns)))
    # The pictures that do not follow the axis (20027 also stands for the
    # copies icon in its free state).
    for ident, (name, body) in list(FIXED.items()) + list(TOOLHEAD.items()):
        names[ident] = name
        with open(os.path.join(icons, f"{ident}.svg"), "w") as f:
            f.write(svg(body))
    for ident, (name, width, height, body) in PICTURES.items():
        names[ident] = name
        with open(os.path.join(icons, f"{ident}.svg"), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                    f'viewBox="0 0 {width} {height}">{body}</svg>\n')
    with open(os.path.join(folder, "icons.toml"), "w") as f:
        f.write("# The icons of the palette and the output dialog by resource ID, drawn from\n"
                "# icons/ID.svg (written by tools/icons/make_icons.py). The ID finds an icon;\n"
                "# the name is its label.\n\n")
        for ident in sorted(names):
            f.write(f'[icon.{ident}]\nname = "{names[ident]}"\n')


USAGE = "usage: make_icons.py [RESOURCE_FOLDER]  (default plugin/resources/KorvelixPlugin.resources)"

if __name__ == "__main__":
    args = sys.argv[1:]
    if args and args[0] in ("-h", "--help"):
        print(USAGE)
        sys.exit(0)
    # An option is no folder: writing icons into "--x" would litter the
    # folder the script was started in.
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(USAGE, file=sys.stderr)
        sys.exit(2)
    main(args[0] if args else "plugin/resources/KorvelixPlugin.resources")
