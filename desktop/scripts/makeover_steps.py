"""The pieces the makeover playthrough generators share (makeover_playthrough.py for the children,
makeover_dog.py for the dog): the script writer, the tray, where each tool's working spot lies from
the finger, the ways the finger moves, and the steps both makeovers take.

Each tool is aimed by where its working spot sits relative to the finger (design units on the
768 x 1024 grid, where one unit is one pixel): the finger goes to a target minus that offset.
Rubbing tools sweep the area of their targets row by row with one move a frame, so that every
foam bubble, drop or spot is met; dirt that fades a little per move is rubbed with small circles
for more moves than it needs.

The offsets are screen pixels, as the game adds them to the finger: play the scripts in a
768 x 1024 window (--window 768x1024), where a design point is one pixel.
"""
import math

# Tray icons by slot (1 to 5 from the top), the same on both pages.
SLOT = {1: (654, 868), 2: (654, 723), 3: (654, 574), 4: (654, 423), 5: (654, 276)}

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


# ---------------------------------------------------------------- steps both makeovers take


def to_characters(s):
    """From the splash screen over the title screen to the character screen."""
    s.wait(0.5)
    s.tap((398, 236), "splash: play")
    s.wait(3)
    s.tap((383, 560), "title: play")
    s.wait(4.5)


def tweezers(s, specks, tip, note, down_at=SLOT[1], down_note=None):
    """Each speck taken and carried onto the plate, in order."""
    s.comment(note)
    s.down(down_at, down_note)
    for k, speck in enumerate(specks):
        spiral(s, speck, tip)  # once taken, the speck follows the finger
        for i in range(1, 5):  # carried to the plate
            t = i / 4
            held = (speck[0] + (PLATE[0] - speck[0]) * t, speck[1] + (PLATE[1] - speck[1]) * t)
            s.move(finger(held, SPECK_HELD), f"speck {k + 1}" if i == 4 else None)
    s.up(finger(PLATE, SPECK_HELD))
    s.wait(1.5)


def rub_area(s, note, slot, area, step, spot, wait=1.5, wait_note=None, shot=None):
    """The tool of `slot` swept twice over `area` (x0, x1, y0, y1) in steps `step` (dx, dy)."""
    s.comment(note)
    s.down(SLOT[slot])
    sweep(s, *area, *step, spot)
    sweep(s, *area, *step, spot)
    s.up((600, 200))
    s.wait(wait, wait_note)
    if shot:
        s.shot(shot)


def scrub(s, spots, note):
    """The leg scrubber in small circles over each spot, more moves than the dirt needs."""
    s.comment(note)
    s.down(SLOT[1])
    for spot in spots:
        circles(s, spot, SCRUBBER, 60)
    s.up((600, 200))
    s.wait(1.5)


def towel(s, drops):
    s.comment("towel: every drop")
    s.down(SLOT[2])
    for d in drops:
        spiral(s, d, TOWEL, reach=50, spacing=20)
    s.up((600, 200))
    s.wait(1.5)


def brush(s, at, moves, note, shot):
    s.comment(note)
    s.down(SLOT[4])
    circles(s, at, BRUSH, moves, radius=4)
    s.up((600, 200))
    s.wait(1.5)
    s.shot(shot)


def cut_nails(s, nails, note, fade_note):
    """Each nail cut as the finger lifts over it."""
    s.comment(note)
    s.down(SLOT[5])
    s.wait(0.6, fade_note)
    for k, nail in enumerate(nails):
        p = finger(nail, CUT)
        if k:
            s.down(p)
        s.move(p)
        s.move(p, "the cut point follows one move behind")
        s.up(p, f"nail {k + 1}")
        s.wait(0.3)
