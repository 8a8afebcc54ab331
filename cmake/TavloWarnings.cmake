# Warnings for our own targets only; system headers stay quiet.
function(tavlo_warnings target)
  if(MSVC)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports impossible overlaps inside std::string at -O2 (a known false
    # positive of its -Wrestrict and -Wstringop-overflow analyses).
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(EMSCRIPTEN)
    # Clang's -Wconversion also covers sign changes, which GCC's (the desktop build) does
    # not; the web build keeps to the desktop's set. Its libc++ has coroutines only under
    # std::experimental, which the compat header uses knowingly.
    target_compile_options(${target} PRIVATE -Wno-sign-conversion -Wno-deprecated-experimental-coroutine)
  endif()
  if(TAVLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
