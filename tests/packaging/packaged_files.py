"""The files that installing Skribal puts on the machine, by what they are."""

# Turned on once the fonts' install rules are in: then the three stand-in fonts, their
# licence texts and the fontconfig file are expected too.
EXPECT_FONTS = False
FONT_FILES = ("skribal-serif-ipa.ttf", "skribal-mono-ipa.ttf", "skribal-sans-ipa.ttf",
              "OFL.txt", "LICENSE-DejaVu.txt")


def expected(prefix, app_id, sizes):
    """{what: absolute path} for an install under prefix."""
    share = prefix + "/share"
    files = {
        "program": prefix + "/bin/skribal",
        "desktop entry": f"{share}/applications/{app_id}.desktop",
        "metainfo": f"{share}/metainfo/{app_id}.metainfo.xml",
        "scalable icon": f"{share}/icons/hicolor/scalable/apps/{app_id}.svg",
    }
    for size in sizes:
        files[f"{size} px icon"] = f"{share}/icons/hicolor/{size}x{size}/apps/{app_id}.png"
    if EXPECT_FONTS:
        for name in FONT_FILES:
            files[name] = f"{share}/fonts/truetype/skribal/{name}"
    return files
