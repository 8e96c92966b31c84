"""The game's palette as the generators use it. assets/STYLE.md documents the same values
for the scene set-up; tools/check_assets.py fails when a colour here is missing there."""

# Backgrounds
BACKGROUND = "#0E1124"   # behind everything; also the fade cover
FIELD = "#151934"        # the play field's panel behind the tiles
TILE_LINE = "#262D5C"    # faint cell outline baked into tile.png
WALL = "#3B4A8C"         # side walls and ceiling (tint of wall_strip.png)
FLOOR = "#7C8CFF"        # the floor line the balls return to (tint of floor_strip.png)

# Brick hit-point bands, index k shown at hp = 10 * k (the brick blends between bands).
BRICK_BANDS = [
    "#7CF29C",  # 0   hp 1..9    mint
    "#3EE6C1",  # 1   hp 10      aqua
    "#34D3F5",  # 2   hp 20      cyan
    "#4AA8FF",  # 3   hp 30      sky
    "#6B8CFF",  # 4   hp 40      cornflower
    "#8F7BFF",  # 5   hp 50      periwinkle
    "#B56CFF",  # 6   hp 60      purple
    "#E062F0",  # 7   hp 70      magenta
    "#FF5FB8",  # 8   hp 80      pink
    "#FF5C7A",  # 9   hp 90      rose
    "#FF6F4A",  # 10  hp 100     vermilion
    "#FF9436",  # 11  hp 110     orange
    "#FFBE2E",  # 12  hp 120     amber
    "#FFE45C",  # 13  hp 130+    yellow
]
BRICK_LABEL = "#111530"  # hit-point numbers on bricks: dark on every band

# Coin (coin brick, coin icon, flying coin)
COIN_FACE = "#FFC83D"
COIN_RIM = "#E8961C"
COIN_SHINE = "#FFF1A8"

# Ball brick (a ring with a plus) and the default ball
BALL_BRICK = "#FFFFFF"
BALL_BRICK_GLOW = "#9AF7FF"

# UI
PANEL = "#1D2347"
PANEL_BORDER = "#3A4585"
PANEL_HEADER = "#262D5C"
CELL = "#242B58"
BUTTON_PRIMARY = "#3DDC97"
BUTTON_SECONDARY = "#5B6CFF"
BUTTON_DANGER = "#FF5C7A"
BUTTON_DISABLED = "#3A3F5E"
TEXT = "#F4F6FF"
TEXT_MUTED = "#A8B0DA"
TEXT_ON_PRIMARY = "#0E1124"
TEXT_DISABLED = "#7D84A8"
ACCENT = "#FFD23F"
DIM = "#000000"          # popup backdrop, drawn at 60 % opacity

ALL = {k: v for k, v in globals().items() if k.isupper() and isinstance(v, str)}
