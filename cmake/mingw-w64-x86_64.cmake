# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# Programs built here run under wine when wine is installed: tests through CTest,
# and the build step that makes the empty database.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LORVANTA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LORVANTA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LORVANTA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LORVANTA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LORVANTA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The user's machine has no mingw runtime: libgcc, libstdc++ and winpthread are
# linked in, so the only DLL a program needs beside Windows' own is SQLite's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# A build may name its own emulator (tools/test-windows names tools/wine-retry).
find_program(LORVANTA_WINE wine)
if(LORVANTA_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LORVANTA_WINE})
endif()
