# Shared by both targets; the posix thread model gives std::thread and std::mutex.
set(CMAKE_C_COMPILER ${KT47_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KT47_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KT47_TRIPLET}-windres)
# windres would preprocess with the plain ${KT47_TRIPLET}-gcc, whichever thread
# model the machine's alternatives point at; it gets the same compiler instead.
string(JOIN " " CMAKE_RC_FLAGS_INIT --preprocessor=${KT47_TRIPLET}-gcc-posix
       --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)
set(CMAKE_FIND_ROOT_PATH /usr/${KT47_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run the 64-bit build under Wine; the kernel here cannot run 32-bit code.
if(KT47_TRIPLET STREQUAL "x86_64-w64-mingw32")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
endif()
