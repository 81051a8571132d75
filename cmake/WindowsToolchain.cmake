# Builds the program and its tests for 64-bit Windows on Debian: the mingw-w64 compiler
# (posix threads, for std::thread and std::async), Qt for Windows from the cache that
# scripts/build-qt-windows fills, and Qt's host tools (moc, rcc, uic) from Debian's
# qt6-base-dev-tools of the same version. Tests run under wine64 (make windows-test).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/WindowsToolchain.cmake
#
# BRENLOW_QT_WINDOWS (a cache variable, or the environment) names another Qt for Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT BRENLOW_QT_WINDOWS)
  if(DEFINED ENV{BRENLOW_QT_WINDOWS})
    set(BRENLOW_QT_WINDOWS "$ENV{BRENLOW_QT_WINDOWS}")
  else()
    set(BRENLOW_QT_WINDOWS "$ENV{HOME}/.cache/brenlow/qt-6.4.2-mingw64")
  endif()
endif()
set(BRENLOW_QT_WINDOWS "${BRENLOW_QT_WINDOWS}" CACHE PATH "Qt built for Windows (scripts/build-qt-windows)")
if(NOT EXISTS "${BRENLOW_QT_WINDOWS}/.brenlow-complete")
  message(FATAL_ERROR "No complete Qt for Windows in ${BRENLOW_QT_WINDOWS}: scripts/install-deps --windows builds it")
endif()

# Libraries and packages come from the Windows sysroot and the Windows Qt only; programs
# run during the build (moc, windres) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${BRENLOW_QT_WINDOWS}")
set(CMAKE_PREFIX_PATH "${BRENLOW_QT_WINDOWS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr CACHE PATH "Qt's host tools")
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE host_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT host_multiarch)
  set(host_multiarch x86_64-linux-gnu)
endif()
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_multiarch}/cmake CACHE PATH "CMake files of Qt's host tools")

# ctest runs each test program under wine64 (Debian installs its loader off the PATH).
find_program(BRENLOW_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(BRENLOW_WINE64 NAMES wine64)
if(BRENLOW_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BRENLOW_WINE64}")
endif()
