# 32-bit x86 (Debian i386): g++-i686-linux-gnu and the libraries as :i386
# packages. An x86-64 Linux kernel runs the programs itself; where it cannot,
# tools/cross passes qemu-i386-static as CMAKE_CROSSCOMPILING_EMULATOR.
# Double and float arithmetic on SSE2 is set by CMakeLists.txt for every i386
# build, native or cross.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
set(CROSS_MULTIARCH i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
