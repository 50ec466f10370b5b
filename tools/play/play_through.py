#!/usr/bin/env python3
"""Plays the sample game through, headless: the real client against the stand-in server, from a fresh data folder.

usage: play_through.py CLIENT SERVER SAMPLE_FOLDER WORK_FOLDER

The client replays STEPS as its input. A "server COMMAND" step goes to the server's input once the client reaches it;
the client goes on with the next step at once, which is mostly a wait for what the command brings about. A
"menu ENTRY" step opens the city's menu and taps the entry of that English name. At the end
the run checks what the server received, the pictures that the steps saved and the client's log. The pictures, the
input, the record and both logs stay in WORK_FOLDER.
"""
import re
import shutil
import subprocess
import sys
import threading
import time
import zlib
from pathlib import Path

# The game port is the one that the sample's scripts connect to.
GAME_PORT = 8000
SIZE = (640, 360)
DEADLINE = 540  # seconds for the whole run, also under a sanitizer

STEPS = """
# First start: the content is unpacked and updated, and the login screen shows.
wait LoginPanel/Card/EnterButton
after 30
save login.png
tap LoginPanel/Card/EnterButton
# The server orders the city, which the scripts take with GoInitCity.
wait-log level CityStage loaded
wait-log the scene has loaded
# The six walkers load one after the other.
wait Other Player [2006]
after 30
save city.png
# The city's menu lists every screen; each opens from it, and the one chosen next closes the one before.
wait CityPanel/MenuButton
tap CityPanel/MenuButton
wait MenuPanel/Card/Entries/Viewport/Content/Dungeon
after 20
save menu.png
tap MenuPanel/Card/Close
menu Bag
wait BagPanel/Card
after 20
save bag.png
menu Ranking
wait RankingPanel/Card
menu Wheel
wait WheelPanel/Card
menu Mail
wait MailPanel/Card
menu Hero
wait HeroPanel/Card
after 30
save hero.png
menu Tabs
wait TabsPanel/Card
menu Slots
wait SlotsPanel/Card
menu Chat
wait ChatPanel/Card
menu Super list
wait SuperListPanel/Card
menu Effects
wait EffectsPanel/Card
after 20
save effects.png
menu Guide
wait GuidePanel/Card
# The guide's tutorial: its mask lets only the chest through, then the lamp, then a drag of the key, which stands at
# (412, 212) on this screen, down to the door.
wait GuideMaskPanel
after 30
save guide.png
tap GuidePanel/Card/Chest
after 10
tap GuidePanel/Card/Lamp
after 10
drag 412 212 412 100 20
# Once it is over, a hint points at the close button.
wait GuideTipsPanel/Tips
after 10
tap GuidePanel/Card/Close
after 30
save closed.png
# The main line: the squad fights its waves by itself, and then the boss. The fights wait for the server's answers,
# which a loaded machine, under a sanitizer, keeps back for many more frames than an idle one: these waits may be long,
# and the run's deadline still bounds them.
menu Main line
wait-log the scene has loaded
limit 15000
wait Monster[5009]
after 60
save boss.png
wait-log Mirel sample: Victory
after 30
save victory.png
# Back in the city, the unlimited mode from the menu: the party rests at camp, then fights the warden.
server order 1001
wait-log level CityStage loaded
wait-log the scene has loaded
menu Unlimited
wait-log the scene has loaded
wait-log Mirel sample: Warden down
after 30
save warden.png
# Back in the city, the dungeon from the menu; its skill bar casts at the nearest foe.
server order 1001
wait-log level CityStage loaded
wait-log the scene has loaded
menu Dungeon
wait-log level DungeonStage loaded
wait-log the scene has loaded
limit 600
wait Monster[310]
wait SkillBar/Bar/Skill1001
after 30
tap SkillBar/Bar/Skill1001
after 20
save dungeon.png
# A connection lost in the dungeon: the server orders the dungeon again, and it loads anew.
server drop
wait-log connected false
wait-log reconnecting, 2
wait-log level DungeonStage loaded
wait-log the scene has loaded
wait Monster[310]
wait SkillBar/Bar/Skill1001
server order 1001
wait-log level CityStage loaded
wait-log the scene has loaded
after 60
# A lost connection: the scripts connect again and ask to be put back, and the city stands as it was.
server drop
wait-log connected false
wait-log reconnecting, 2
wait-log reconnection false
wait-log the scene has loaded
wait Other Player [2006]
wait CityPanel/MenuButton
after 30
save recovered.png
quit
"""

# "menu ENTRY" opens the city's menu and taps the entry of that English name, once the menu's card has grown.
MENU_ENTRIES = "MenuPanel/Card/Entries/Viewport/Content"
MENU_ENTRANCE = 20

# The messages that the server must receive, in this order; others may come between them. Each is an id and, for
# some, what the payload starts with: a big-endian 32-bit number, or the bytes themselves.
PING = 0xA10A
EXPECTED = [
    (0xA001, None),  # sign-in
    (0xB001, None),  # enter with the character
    (0xB005, 1001),  # the city's scene loaded in the dungeon's stage, as the order asks
    (0xD002, 11047),  # entered
    (0xB005, 1001),  # the city's own stage
    (0xD002, 11047),
    (0xD320, 3001),  # the menu asks for the main line
    (0xB005, 3001),
    (0xD002, 11047),
    (0xD003, 20001),  # standing at a wave's destination
    (0xD002, 20002),  # before the boss
    (0xB005, 1001),  # back: the city's scene in the main line's stage, then in its own
    (0xD002, 11047),
    (0xB005, 1001),
    (0xD002, 11047),
    (0xD320, 3002),  # the menu asks for the unlimited mode
    (0xB005, 3002),
    (0xD002, 11047),
    (0xD003, 12131),  # the details of the line-up's artifact, for the camp's pet
    (0xD002, 20095),  # standing before the warden
    (0xB005, 1001),  # back to the city, in two loads as before
    (0xD002, 11047),
    (0xB005, 1001),
    (0xD002, 11047),
    (0xD320, 2001),  # the menu asks for the dungeon
    (0xB005, 2001),
    (0xD002, 11047),
    (0xF11A, (1001).to_bytes(8, "big")),  # the skill bar's first skill, at no target
    (0xA003, None),  # reconnected in the dungeon: put me back
    (0xB005, 2001),  # the dungeon loaded anew
    (0xD002, 11047),
    (0xB005, 1001),  # back: the city's scene in the dungeon's stage, then in its own
    (0xD002, 11047),
    (0xB005, 1001),
    (0xD002, 11047),
    (0xA003, None),  # reconnected in the city
    (0xB005, 1001),  # the city taken back without a load
    (0xD002, 11047),
]

# For each picture, colours that must cover at least a share of it: the name, the colour, how far each channel may
# stray from it, the share.
CITY = [("lit grass", (0xA8, 0xDD, 0x78), 30, 0.40), ("the players' tunics", (0xF0, 0x8A, 0x5D), 30, 0.008)]
CARD = (0x2E, 0x3A, 0x59)
PICTURES = {
    "login.png": [("the login card", CARD, 24, 0.05), ("the ember button", (0xF0, 0x8A, 0x5D), 24, 0.01)],
    "city.png": CITY,
    "menu.png": [("the menu's card", CARD, 24, 0.05), ("the city around it", (0xA8, 0xDD, 0x78), 30, 0.20)],
    "bag.png": [("the bag's card", CARD, 24, 0.06), ("its items", (0x7C, 0xD6, 0xE4), 30, 0.02)],
    "hero.png": [("the hero's card", CARD, 24, 0.11)],
    "effects.png": [("the effects' cards", CARD, 24, 0.08)],
    "guide.png": [("the guide's card", CARD, 24, 0.14)],
    # The guide's mask shades the city; once the guide is closed, the city is lit again.
    "closed.png": CITY,
    "boss.png": [("the main line's grass", (0xA8, 0xDD, 0x78), 30, 0.30)],
    "victory.png": [("the result's card", CARD, 24, 0.025)],
    "warden.png": [("the result's card", CARD, 24, 0.025), ("the camp's earth", (0xB0, 0x70, 0x58), 30, 0.30)],
    "dungeon.png": [("the earth of the hollow", (0xB0, 0x70, 0x58), 30, 0.40),
                    ("the skill bar's buttons", (0xF0, 0x8A, 0x5D), 30, 0.02)],
    "recovered.png": CITY,
}

# The one error that the log may hold: the automatic fight's note of an attack that the server has not yet confirmed.
ALLOWED_ERRORS = [re.compile(r"Catch:2222")]
ERROR_LINE = re.compile(r"^\[error\]|ERROR: \w+Sanitizer|runtime error:")


def client_input(steps):
    """The client's input, with each server step turned into a mark that announces it; and the commands by mark."""
    lines, commands = [], {}
    for line in steps.strip().splitlines():
        if line.startswith("menu "):
            entry = f"{MENU_ENTRIES}/{line.removeprefix('menu ').strip()}"
            lines += ["tap CityPanel/MenuButton", f"wait {entry}", f"after {MENU_ENTRANCE}", f"tap {entry}"]
            continue
        if line.startswith("server "):
            mark = f"server {len(commands) + 1}"
            commands[f"input: {mark}"] = line.removeprefix("server ").strip()
            line = f"mark {mark}"
        lines.append(line)
    return "\n".join(lines) + "\n", commands


def read_png(path):
    """Width, height, channels and the rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length = int.from_bytes(data[at : at + 4], "big")
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height = int.from_bytes(header[:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace is read here")
    channels = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def share_of(picture, colour, tolerance):
    width, height, channels, rows = picture
    near = 0
    for row in rows:
        for x in range(0, width * channels, channels):
            if all(abs(row[x + c] - colour[c]) <= tolerance for c in range(3)):
                near += 1
    return near / (width * height)


def parse_record(path):
    """The messages as (id, payload) in order of arrival."""
    messages = []
    for line in path.read_text().splitlines():
        words = line.split()
        messages.append((int(words[0], 16), bytes.fromhex(words[2]) if len(words) > 2 else b""))
    return messages


def starts_with(payload, value):
    # Behind the byte that says whether the scripts see it, the first field.
    start = value if isinstance(value, bytes) else value.to_bytes(4, "big")
    return payload[1:].startswith(start)


def check_record(messages):
    faults, at = [], 0
    received = [(ident, payload) for ident, payload in messages if ident != PING]
    for ident, value in EXPECTED:
        while at < len(received) and not (received[at][0] == ident and (value is None or starts_with(received[at][1], value))):
            at += 1
        if at == len(received):
            shown = value.hex() if isinstance(value, bytes) else value
            wanted = f"{ident:#06x}" + ("" if value is None else f" with {shown}")
            faults.append(f"the server never received {wanted} after what came before it")
            break
        at += 1
    if not faults and sum(1 for ident, _ in received if ident == 0xB005) != sum(1 for i, _ in EXPECTED if i == 0xB005):
        faults.append("the server received another report of a loaded scene")
    return faults, received


def check_pictures(work):
    faults = []
    for name, colours in PICTURES.items():
        path = work / name
        if not path.exists():
            faults.append(f"{name} was not saved")
            continue
        picture = read_png(path)
        if picture[:2] != SIZE:
            faults.append(f"{name} is {picture[0]}x{picture[1]}, not {SIZE[0]}x{SIZE[1]}")
            continue
        for what, colour, tolerance, least in colours:
            share = share_of(picture, colour, tolerance)
            if share < least:
                faults.append(f"{name} shows too little of {what}: {share:.2%} of it, not {least:.2%}")
    return faults


def check_log(lines):
    return [
        f"the log holds an error: {line}"
        for line in lines
        if ERROR_LINE.search(line) and not any(allowed.search(line) for allowed in ALLOWED_ERRORS)
    ]


def main(client, server, sample, work):
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    text, commands = client_input(STEPS)
    (work / "input.txt").write_text(text)

    server_log = open(work / "server.log", "w")
    game = subprocess.Popen(
        [server, "--update", sample / "update", "--settings", sample / "app/settings.json", "--game-port",
         str(GAME_PORT), "--record", work / "record.txt"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=server_log, text=True)
    run, timed_out = None, threading.Event()
    try:
        addresses = {}
        while len(addresses) < 3:
            line = game.stdout.readline()
            if not line:
                return [f"the stand-in server did not start (is port {GAME_PORT} taken?); see server.log"]
            kind, address = line.split()
            addresses[kind] = address

        started = time.monotonic()
        run = subprocess.Popen(
            [client, "--app", sample / "app", "--data", work / "data", "--headless", "--size", f"{SIZE[0]}x{SIZE[1]}",
             "--input", "input.txt", "--set", f"gameServer={addresses['game']}", "--set",
             f"updateUrl={addresses['update']}", "--set", f"accountUrl={addresses['account']}"],
            cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        timer = threading.Timer(DEADLINE, lambda: (timed_out.set(), run.kill()))
        timer.start()
        lines = []
        with open(work / "client.log", "w") as log:
            for line in run.stdout:
                log.write(line)
                line = line.rstrip("\n")
                lines.append(line)
                for mark, command in commands.items():
                    if line.endswith(mark):
                        game.stdin.write(command + "\n")
                        game.stdin.flush()
        status = run.wait()
        timer.cancel()
        seconds = time.monotonic() - started
    finally:
        if run and run.poll() is None:
            run.kill()
            run.wait()
        game.stdin.close()
        game.terminate()
        server_status = game.wait()
        server_log.close()

    faults = []
    if timed_out.is_set():
        faults.append(f"the client did not end within {DEADLINE} s")
    elif status != 0:
        faults.append(f"the client ended with status {status}; see client.log")
    if server_status != 0:
        faults.append(f"the stand-in server ended with status {server_status}; see server.log")
    if not any(line.endswith("Mirel sample, content 1.0.1") for line in lines):
        faults.append("the client did not run the updated content 1.0.1")
    record_faults, received = check_record(parse_record(work / "record.txt"))
    if record_faults:
        faults += record_faults + ["the server received: " + " ".join(f"{ident:04x}" for ident, _ in received)]
    faults += check_pictures(work)
    faults += check_log(lines)
    faults += check_log((work / "server.log").read_text().splitlines())
    print(f"The play-through took {seconds:.1f} s; the pictures and logs are in {work}.")
    return faults


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    faults = main(*(Path(argument).resolve() for argument in sys.argv[1:]))
    for fault in faults:
        print(fault, file=sys.stderr)
    sys.exit(1 if faults else 0)
