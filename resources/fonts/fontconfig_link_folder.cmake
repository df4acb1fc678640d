# Install-time: the folder that the IPA stand-ins' fontconfig file is linked from, and the
# check that it can be written. Included before anything is installed, so that an install
# that could not make the link fails with nothing installed, saying what to pass instead.
#
# In: SKRIBAL_FONTCONFIG_CONFDIR (given at install time, or the build's), skribal_build_dir.
# Out: skribal_absolute(), and SKRIBAL_FONTCONFIG_CONFDIR made absolute: a folder given
# relative is relative to the install prefix.

function(skribal_absolute var)
    set(path "${${var}}")
    if(NOT IS_ABSOLUTE "${path}")
        set(path "${CMAKE_INSTALL_PREFIX}/${path}")
    endif()
    cmake_path(NORMAL_PATH path)
    string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
    set(${var} "${path}" PARENT_SCOPE)
endfunction()

# Whether this user can make entries in dir, or create it: the folder itself if it exists,
# else the nearest folder above it that does.
function(skribal_can_create_in dir result)
    while(NOT EXISTS "${dir}" AND NOT IS_SYMLINK "${dir}")
        cmake_path(GET dir PARENT_PATH parent)
        if(parent STREQUAL dir)
            break()
        endif()
        set(dir "${parent}")
    endwhile()
    execute_process(COMMAND test -d "${dir}" -a -w "${dir}" -a -x "${dir}"
        RESULT_VARIABLE denied)
    if(denied)
        set(${result} FALSE PARENT_SCOPE)
    else()
        set(${result} TRUE PARENT_SCOPE)
    endif()
endfunction()

skribal_absolute(SKRIBAL_FONTCONFIG_CONFDIR)
skribal_can_create_in("$ENV{DESTDIR}${SKRIBAL_FONTCONFIG_CONFDIR}" skribal_link_writable)
if(NOT skribal_link_writable)
    set(destdir "")
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        set(destdir "DESTDIR=$ENV{DESTDIR} ")
    endif()
    message(FATAL_ERROR
        "Nothing installed: this user cannot write $ENV{DESTDIR}${SKRIBAL_FONTCONFIG_CONFDIR}, "
        "where the IPA fonts' fontconfig file is linked (SKRIBAL_FONTCONFIG_CONFDIR). Install "
        "as root, or give SKRIBAL_FONTCONFIG_CONFDIR a folder this user can write, such as "
        "the user's own fontconfig folder:\n"
        "  ${destdir}cmake -DCMAKE_INSTALL_PREFIX=${CMAKE_INSTALL_PREFIX} "
        "-DSKRIBAL_FONTCONFIG_CONFDIR=$HOME/.config/fontconfig/conf.d "
        "-P ${skribal_build_dir}/cmake_install.cmake\n")
endif()
