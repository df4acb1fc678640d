# Install-time part of the IPA stand-ins' install: writes their fontconfig file into
# conf.avail and links it, by a relative link that also holds under DESTDIR, into
# SKRIBAL_FONTCONFIG_CONFDIR. Folders given relative are relative to the install prefix.
# SKRIBAL_FONTCONFIG_CONFDIR can be given at install time, as the prefix can:
#   cmake -DCMAKE_INSTALL_PREFIX=... -DSKRIBAL_FONTCONFIG_CONFDIR=... -P cmake_install.cmake
# Both are written straight into their place: nothing goes into the build tree, which may
# belong to another user than the one installing.

# fontconfig_link_folder.cmake, included before, has made SKRIBAL_FONTCONFIG_CONFDIR absolute.
skribal_absolute(skribal_font_dir)
skribal_absolute(skribal_conf_avail)
set(name 30-skribal-ipa.conf)

# fontconfig scans these folders and every folder below them; a font folder elsewhere (a
# prefix such as /opt/skribal) is named in the file itself.
set(SKRIBAL_FONT_DIR_ELEMENT "")
set(scanned FALSE)
foreach(system_fonts /usr/share/fonts /usr/local/share/fonts)
    cmake_path(IS_PREFIX system_fonts "${skribal_font_dir}" NORMALIZE under)
    if(under)
        set(scanned TRUE)
    endif()
endforeach()
if(NOT scanned)
    set(dir "${skribal_font_dir}")
    string(REPLACE "&" "&amp;" dir "${dir}")
    string(REPLACE "<" "&lt;" dir "${dir}")
    string(REPLACE ">" "&gt;" dir "${dir}")
    set(SKRIBAL_FONT_DIR_ELEMENT "  <dir>${dir}</dir>")
endif()

# skribal_installed(<path without DESTDIR>): reports it and lists it in install_manifest.txt,
# as the install rules do for their files.
macro(skribal_installed path)
    message(STATUS "Installing: $ENV{DESTDIR}${path}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${path}")
endmacro()

set(conf "${skribal_conf_avail}/${name}")
configure_file("${skribal_conf_template}" "$ENV{DESTDIR}${conf}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
skribal_installed("${conf}")

set(link "${SKRIBAL_FONTCONFIG_CONFDIR}/${name}")
file(RELATIVE_PATH target "${SKRIBAL_FONTCONFIG_CONFDIR}" "${conf}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${SKRIBAL_FONTCONFIG_CONFDIR}")
file(CREATE_LINK "${target}" "$ENV{DESTDIR}${link}" SYMBOLIC)
skribal_installed("${link}")
