# The programs hold a user's passwords: the optimised builds (Release, which
# the packages are made from, and RelWithDebInfo, the test build that makes
# them for the tests) are hardened as Debian's dpkg-buildflags with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all hardens a package: stack protector,
# _FORTIFY_SOURCE, format checks, stack clash protection, control-flow
# protection (IBT landing pads; the linker marks a program for IBT and shadow
# stack only where the C library's start files are marked, which Debian 12's
# are not), full RELRO and PIE. The flags are set here rather than read from
# dpkg-buildflags, so that the build type keeps its optimisation level
# (dpkg-buildflags brings -O2) and every machine builds the same.
# _FORTIFY_SOURCE needs optimisation, so the Debug build (the sanitizers') is
# left as it is.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Position-independent code is Qt's rule already (-fPIC on everything that
# links it); the programs are linked as position-independent executables.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

set(cx_hardening_compile
    -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "CX_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    list(APPEND cx_hardening_compile ${flag})
  endif()
endforeach()
set(cx_hardened_build "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${cx_hardened_build}:${cx_hardening_compile}>")
add_link_options("$<${cx_hardened_build}:LINKER:-z,relro,-z,now>")
