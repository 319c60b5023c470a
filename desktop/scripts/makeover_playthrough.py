#!/usr/bin/env python3
"""Writes makeover_child1.txt to makeover_child4.txt: one child's makeover played through touches,
from the splash screen to the level screen and back after the fifth nail.

Each tool is aimed by where its working spot sits relative to the finger (design units on the
768 x 1024 grid, where one unit is one pixel): the finger goes to a target minus that offset.
Rubbing tools sweep the area of their targets row by row with one move a frame, so that every
foam bubble, drop or spot is met; dirt that fades a little per move is rubbed with small circles
for more moves than it needs.

The offsets are screen pixels, as the game adds them to the finger: play the scripts in a
768 x 1024 window (--window 768x1024), where a design point is one pixel.

Run it again after changing it:  python3 desktop/scripts/makeover_playthrough.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The children: their button on the character screen, where the dirty clothes and the tangled hair
# hang, where the teeth sit, and how far below the finger the comb hangs.
CHILDREN = {
    1: dict(button=(215, 750), clothes=(288, 435), hair=(293, 850), teeth=(300, 696), comb_dy=-10),
    2: dict(button=(555, 750), clothes=(295, 472), hair=(310, 867), teeth=(299, 696), comb_dy=-10),
    3: dict(button=(215, 465), clothes=(291, 485), hair=(280, 895), teeth=(298, 696), comb_dy=-10),
    4: dict(button=(555, 465), clothes=(294, 459), hair=(295, 840), teeth=(299, 697), comb_dy=-30),
}

# Tray icons by slot (1 to 5 from the top), the same on both pages.
SLOT = {1: (654, 868), 2: (654, 723), 3: (654, 574), 4: (654, 423), 5: (654, 276)}

SPECKS = [(415, 870), (345, 925), (315, 960), (170, 875), (245, 888), (355, 900), (269, 963), (203, 935)]
LICE = [(195, 890), (385, 890), (245, 945), (330, 955), (225, 915)]
DROPS = [(261, 831), (245, 708), (401, 792), (325, 691), (300, 622), (380, 584), (250, 550), (177, 560),
         (306, 498), (230, 452), (343, 396), (256, 304)]
LEGS = [(248, 220), (359, 217)]
NAILS = [(526, 503), (438, 305), (350, 280), (274, 307), (207, 392)]  # thumb, index, middle, ring, little

# Where each tool's working spot lies from the finger.
TWEEZERS_TIP = (-200, -10)       # the left tip of the open tweezers
SPECK_HELD = (-180, 10)          # a held speck, between the closed halves
PLATE = (165, 340)               # the middle of the plate's drop area
SPRAY = (-200, 140)              # the spray's square at the nozzle
SHAMPOO = (-140, 40)             # the square below the bottle's spout
SHOWER = (-5, 0)                 # the square at the shower's rose
SOAP = (10, 100)                 # the middle of the soap
SCRUBBER = (-60, 80)             # the middle of the scrubber
TOWEL = (25, 115)                # the square at the towel's middle
BRUSH = (-80, 50)                # the middle of the brush
CUT = (-10, 200)                 # the nail cutter's cut point


class Script:
    def __init__(self):
        self.lines = []

    def add(self, text, note=None):
        self.lines.append(f"{text:<24} # {note}" if note else text)

    def comment(self, text):
        self.lines.append("")
        self.lines.append(f"# ---- {text}")

    def wait(self, s, note=None):
        self.add(f"wait {s:g}", note)

    def tap(self, p, note=None):
        self.add(f"tap {p[0]:.0f} {p[1]:.0f}", note)

    def down(self, p, note=None):
        self.add(f"down {p[0]:.0f} {p[1]:.0f}", note)

    def move(self, p, note=None):
        self.add(f"move {p[0]:.0f} {p[1]:.0f}", note)

    def up(self, p, note=None):
        self.add(f"up {p[0]:.0f} {p[1]:.0f}", note)

    def shot(self, name):
        self.add(f"screenshot {name}")


def finger(target, spot):
    return (target[0] - spot[0], target[1] - spot[1])


def sweep(s, x0, x1, y0, y1, dx, dy, spot):
    """Moves the working spot over the rectangle, row by row, turning at each end."""
    y = y1
    row = 0
    while y >= y0 - 1e-6:
        xs = []
        x = x0
        while x <= x1 + 1e-6:
            xs.append(x)
            x += dx
        if row % 2:
            xs.reverse()
        for x in xs:
            s.move(finger((x, y), spot))
        y -= dy
        row += 1


def rub_all_over(s, slot, area, step, spot):
    """Takes the tool from its slot, sweeps the area (x0, x1, y0, y1) twice and lets go beside the
    tray: the foam moves with the head and body (a tilt shifts the hair by up to 50), so the sweep
    reaches past it on both sides, twice."""
    s.down(SLOT[slot])
    for _ in range(2):
        sweep(s, *area, *step, spot)
    s.up((600, 200))
    s.wait(1.5)


def spiral(s, centre, spot, reach=60, spacing=15):
    """Rings of growing radius around a target on the head, which tilts and breathes: somewhere
    within `reach` the working spot meets it."""
    s.move(finger(centre, spot))
    r = spacing
    while r <= reach + 1e-6:
        n = max(4, int(2 * math.pi * r / spacing))
        for i in range(n):
            a = 2 * math.pi * i / n
            s.move(finger((centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)), spot))
        r += spacing


def circles(s, centre, spot, moves, radius=6):
    """Small circles of the working spot around a target."""
    for i in range(moves):
        a = 2 * math.pi * i / 12
        s.move(finger((centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a)), spot))


def child_script(n):
    c = CHILDREN[n]
    s = Script()
    s.lines += [
        f"# Child {n}'s makeover, played through touches: generated by makeover_playthrough.py, do not edit.",
        "# Coordinates are design points of the 768 x 1024 grid; play it with --window 768x1024.",
    ]
    s.wait(0.5)
    s.tap((398, 236), "splash: play")
    s.wait(3)
    s.tap((383, 560), "title: play")
    s.wait(4.5)
    s.tap(c["button"], f"child {n}")
    s.wait(4.5)
    s.shot(f"child{n}-0-level")
    s.tap((210, 600), "Makeover")
    s.wait(2.0, "1 s to the scene")
    s.shot(f"child{n}-1-dirty")

    s.comment("the dirty clothes into the basket")
    s.down(c["clothes"])
    start, end = c["clothes"], (650, 300)
    for i in range(1, 13):
        t = i / 12
        s.move((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
    s.up(end)
    s.wait(4, "the tray comes 1 s later, its icons 2.5 s after that")

    s.comment("tweezers: each speck onto the plate, in order")
    s.down(SLOT[1])
    for k, speck in enumerate(SPECKS):
        spiral(s, speck, TWEEZERS_TIP)  # once taken, the speck follows the finger
        for i in range(1, 5):  # carried to the plate
            t = i / 4
            held = (speck[0] + (PLATE[0] - speck[0]) * t, speck[1] + (PLATE[1] - speck[1]) * t)
            s.move(finger(held, SPECK_HELD), f"speck {k + 1}" if i == 4 else None)
    s.up(finger(PLATE, SPECK_HELD))
    s.wait(1.5)

    s.comment("lice spray")
    s.down(SLOT[2])
    for louse in LICE:
        spiral(s, louse, SPRAY, reach=60, spacing=10)
    s.up(finger(LICE[-1], SPRAY))
    s.wait(1.5)

    s.comment("shampoo over hair, body and legs")
    rub_all_over(s, 3, (80, 490, 190, 990), (30, 30), SHAMPOO)
    s.shot(f"child{n}-2-shampoo")

    s.comment("shower, first rinse")
    rub_all_over(s, 5, (80, 490, 190, 990), (40, 40), SHOWER)

    s.comment("soap all over")
    rub_all_over(s, 4, (50, 480, 170, 1000), (60, 50), SOAP)
    s.shot(f"child{n}-3-soap")

    s.comment("shower, second rinse")
    s.down(SLOT[5])
    sweep(s, 50, 480, 170, 1000, 40, 40, SHOWER)
    sweep(s, 50, 480, 170, 1000, 40, 40, SHOWER)
    s.up((600, 200))
    s.wait(3.5, "page 2 comes 0.3 s after the rinse, its icons 2.5 s after that")
    s.shot(f"child{n}-4-half-way")

    s.comment("leg scrubber")
    s.down(SLOT[1])
    for leg in LEGS:
        circles(s, leg, SCRUBBER, 60)
    s.up((600, 200))
    s.wait(1.5)

    s.comment("towel: every drop")
    s.down(SLOT[2])
    for d in DROPS:
        spiral(s, d, TOWEL, reach=50, spacing=20)
    s.up((600, 200))
    s.wait(1.5)

    s.comment("comb")
    s.down(SLOT[3])
    circles(s, c["hair"], (-150, c["comb_dy"] - 55), 60, radius=10)  # 10 below the comb's lower edge
    s.up((600, 200))
    s.wait(1.5)

    s.comment("toothbrush")
    s.down(SLOT[4])
    circles(s, c["teeth"], BRUSH, 150, radius=4)
    s.up((600, 200))
    s.wait(1.5)
    s.shot(f"child{n}-5-clean")

    s.comment("nail cutter: each nail cut as the finger lifts")
    s.down(SLOT[5])
    s.wait(0.6, "the magnified hand fades in")
    for k, nail in enumerate(NAILS):
        p = finger(nail, CUT)
        if k:
            s.down(p)
        s.move(p)
        s.move(p, "the cut point follows one move behind")
        s.up(p, f"nail {k + 1}")
        s.wait(0.3)
    s.wait(2.6)
    s.shot(f"child{n}-6-done")
    s.wait(2.2, "the level screen 5.0 s after the last nail")
    s.shot(f"child{n}-7-back")
    return "\n".join(s.lines) + "\n"


def main():
    for n in CHILDREN:
        with open(os.path.join(HERE, f"makeover_child{n}.txt"), "w") as f:
            f.write(child_script(n))


if __name__ == "__main__":
    main()
