# Install-time part of the IPA stand-ins' install: writes their fontconfig file into
# conf.avail and links it, by a relative link that also holds under DESTDIR, into
# SKRIBAL_FONTCONFIG_CONFDIR. Folders given relative are relative to the install prefix.
# SKRIBAL_FONTCONFIG_CONFDIR can be given at install time, as the prefix can:
#   cmake -DCMAKE_INSTALL_PREFIX=... -DSKRIBAL_FONTCONFIG_CONFDIR=... -P cmake_install.cmake

function(skribal_absolute var)
    set(path "${${var}}")
    if(NOT IS_ABSOLUTE "${path}")
        set(path "${CMAKE_INSTALL_PREFIX}/${path}")
    endif()
    cmake_path(NORMAL_PATH path)
    string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
    set(${var} "${path}" PARENT_SCOPE)
endfunction()

skribal_absolute(skribal_font_dir)
skribal_absolute(skribal_conf_avail)
skribal_absolute(SKRIBAL_FONTCONFIG_CONFDIR)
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
# The files made here are staged apart for each destination, and only while installing,
# so that installs side by side (tests into temporary roots) do not mix them up.
string(MD5 destination "$ENV{DESTDIR}|${skribal_font_dir}|${SKRIBAL_FONTCONFIG_CONFDIR}")
set(skribal_conf_stage "${skribal_conf_stage}/${destination}")
configure_file("${skribal_conf_template}" "${skribal_conf_stage}/${name}" @ONLY)
file(INSTALL DESTINATION "${skribal_conf_avail}" TYPE FILE FILES "${skribal_conf_stage}/${name}")

file(RELATIVE_PATH target "${SKRIBAL_FONTCONFIG_CONFDIR}" "${skribal_conf_avail}/${name}")
set(link "${skribal_conf_stage}/link/${name}")
file(REMOVE "${link}")
file(MAKE_DIRECTORY "${skribal_conf_stage}/link")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
file(INSTALL DESTINATION "${SKRIBAL_FONTCONFIG_CONFDIR}" TYPE FILE FILES "${link}")
file(REMOVE_RECURSE "${skribal_conf_stage}")
