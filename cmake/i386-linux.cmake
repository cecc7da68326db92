# Builds the 32-bit (i386) libraries on an x86-64 Linux host with gcc -m32.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# Some x86-64 kernels are built without 32-bit program support; the test
# programs then run under the user-mode emulator, which works everywhere.
find_program(ZELTO_QEMU_I386 qemu-i386 qemu-i386-static)
if(ZELTO_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELTO_QEMU_I386})
endif()
