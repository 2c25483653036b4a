# Cross-compiles for 32-bit Windows with Debian's i686 MinGW-w64 compilers.
# The posix thread variant: GoogleTest needs std::mutex, which the win32
# variant of this compiler lacks. Linked statically, its winpthread goes
# into the binary and only system DLLs remain to import.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(SPRDLL_MINGW_TRIPLET i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${SPRDLL_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${SPRDLL_MINGW_TRIPLET}-g++-posix REQUIRED)
# The compiler names carry a thread-variant suffix, so CMake cannot derive
# the binutils from them.
find_program(CMAKE_AR NAMES ${SPRDLL_MINGW_TRIPLET}-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${SPRDLL_MINGW_TRIPLET}-ranlib REQUIRED)
find_program(CMAKE_NM NAMES ${SPRDLL_MINGW_TRIPLET}-nm REQUIRED)
find_program(CMAKE_OBJDUMP NAMES ${SPRDLL_MINGW_TRIPLET}-objdump REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${SPRDLL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SPRDLL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs (test runners) carry their runtime inside, so that they start on
# a bare system without the compiler's DLLs next to them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
